#pragma once

class QCoreApplication;

// The toolkit's own texts in the desktop's language, as the original platform shows its dialogs in
// the system's language: the file dialogs ("Procurar em:", "Salvar", "Cancelar"), the buttons of the
// message boxes ("Sim", "Não"), the fields' context menus. Qt's translations for the desktop's
// locale (qtbase_<language>.qm from Qt's translations folder, Debian's qt6-translations-l10n) are
// installed on the application; without them, or for a language they lack, Qt's English stays.
//
// The programs' own texts are not touched: none of them goes through Qt's translation lookup (they
// come built in or from the program's translation file), and a Qt button the program names itself
// keeps the name it is given.
//
// Installed once on the application, before any window is made; it lives as long as the application.
void InstallToolkitTranslation(QCoreApplication& application);
