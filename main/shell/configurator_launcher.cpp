/*
 * Finds, remembers and starts the external configurator program. The constructor picks a default
 * path, and LoadPaths and ChoosePath read and write each item's path under a settings key. Execute
 * asks the user first, refuses while acquisition runs and closes an open link. It then checks that
 * the file exists and starts it, returning one outcome for each way it ends.
 */
#include "main/shell/configurator_launcher.h"

#include "main/frame/language.h"
#include "main/shell/link_services.h"
#include "main/frame/messages.h"
#include "main/monitor/pass_hand_over.h"
#include "platform/cp1252.h"
#include "platform/path_text.h"
#include "platform/program_starter.h"
#include "platform/settings_store.h"
#include "platform/ui.h"

#include <QFileInfo>

#include <algorithm>

const std::string& ConfiguratorRegistryKey() { return BuiltinMessages()[Msg::ConfiguratorKey]; }
const char* const ConfiguratorProgramName = "Vironde";

namespace {

// The comparison goes through QString, so case folding also covers cp1252 letters beyond ASCII.
bool SameTextIgnoringCase(const std::string& a, const std::string& b) {
    return Cp1252::ToQString(a).compare(Cp1252::ToQString(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

LauncherTexts LauncherTexts::Translated() {
    LauncherTexts texts;
    // Each text passes its built-in value to Translated as the second argument. StartFailed is not
    // translated here.
    texts.Refusal = ::Translated(233, texts.Refusal);
    texts.FileMissing = ::Translated(234, texts.FileMissing);
    texts.Confirm = ::Translated(314, texts.Confirm);
    return texts;
}

// Only the first "%s" is replaced. Example: "File %s missing" with "x" gives "File x missing". A
// text without "%s" comes back unchanged.
std::string SubstitutePlaceholder(const std::string& text, const std::string& value) {
    const size_t at = text.find("%s");
    if (at == std::string::npos)
        return text;
    return text.substr(0, at) + value + text.substr(at + 2);
}

namespace {

std::string InFolder(const std::string& folder, const char* fileName) {
    // A folder that already ends in '/' gets no second slash. An empty folder gives "/" followed
    // by the name.
    return !folder.empty() && folder.back() == '/' ? folder + fileName : folder + "/" + fileName;
}

// The configurator in the current folder, or, when that has none, the one installed beside the
// program (a program started from any folder still finds the one it came with).
std::string DefaultConfiguratorPath(const std::string& currentFolder, const std::string& programFolder) {
    const std::string current = InFolder(currentFolder, ConfiguratorProgramName);
    // The current folder wins whenever it holds the file or no program folder is known. Otherwise
    // the program-folder copy is used only if it exists; if not, the current path is kept, so a
    // later missing-file message names it.
    if (QFileInfo(PathText::ToWidget(current)).isFile() || programFolder.empty())
        return current;
    const std::string beside = InFolder(programFolder, ConfiguratorProgramName);
    return QFileInfo(PathText::ToWidget(beside)).isFile() ? beside : current;
}

}  // namespace

ConfiguratorLauncher::ConfiguratorLauncher(const std::string& currentFolder, const std::string& programFolder)
    : items_{{"Vireon", DefaultConfiguratorPath(currentFolder, programFolder)}} {}

void ConfiguratorLauncher::LoadPaths(SettingsStore& registry) {
    // When the key cannot be opened, the current paths stay as they are.
    if (!registry.OpenKey(ConfiguratorRegistryKey(), false))
        return;
    // Value names match item names regardless of case. A value that cannot be read leaves the
    // item's current path unchanged.
    for (const std::string& name : registry.GetValueNames())
        for (ConfiguratorItem& item : items_)
            if (SameTextIgnoringCase(name, item.Name))
                if (const auto path = registry.ReadString(name))
                    item.Path = PathText::FromCp1252(*path);
    registry.CloseKey();
}

bool ConfiguratorLauncher::ChoosePath(SettingsStore& registry, size_t item, const std::string& path) {
    ConfiguratorItem& chosen = items_.at(item);
    // The path is kept in memory even when it cannot be stored. A path that cp1252 cannot
    // represent, or a key that will not open, returns false without writing anything.
    chosen.Path = path;
    if (!PathText::FitsCp1252(path) || !registry.OpenKey(ConfiguratorRegistryKey(), true))
        return false;
    registry.WriteString(chosen.Name, PathText::ToCp1252(path));
    return registry.CloseKey();
}

LaunchOutcome ConfiguratorLauncher::Execute(size_t item, LinkServices& link, const PassHandOver& acquisition,
                                            const LauncherTexts& texts) const {
    Ui& ui = Ui::Get();
    // Any answer other than Yes declines.
    if (ui.Ask(Ui::Icon::Question, QString(), Cp1252::ToQString(texts.Confirm), Ui::Buttons::YesNo) != Ui::Answer::Yes)
        return LaunchOutcome::Declined;
    // This is checked after the question, so the refusal is shown only to a user who answered yes.
    if (acquisition.GetActive()) {
        ui.Message(Ui::Icon::None, QString(), Cp1252::ToQString(texts.Refusal));
        return LaunchOutcome::RefusedWhileAcquiring;
    }
    // The link is closed before the file check, so it stays closed even when the file turns out to
    // be missing or fails to start.
    if (link.IsOpen())
        link.CloseCurrent();
    const std::string& path = items_.at(item).Path;
    const QString program = PathText::ToWidget(path);
    // The message names the path as it is: its text in UTF-8 around it.
    const auto naming = [&path](const std::string& text) {
        return QString::fromStdString(SubstitutePlaceholder(Cp1252::ToUtf8(text), path));
    };
    if (!QFileInfo(program).isFile()) {
        ui.Message(Ui::Icon::None, QString(), naming(texts.FileMissing));
        return LaunchOutcome::FileMissing;
    }
    // The absolute path is passed, so a relative stored path is resolved against the current
    // folder at this point.
    if (!ProgramStarter::Start(PathText::FromWidget(QFileInfo(program).absoluteFilePath()))) {
        ui.Message(Ui::Icon::Warning, QString(), naming(texts.StartFailed));
        return LaunchOutcome::StartFailed;
    }
    return LaunchOutcome::Started;
}
