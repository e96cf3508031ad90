/*
 * Builds, on the first call only, the main window's table. Each menu item is tied to the
 * translation-file line of its caption, and each toolbar button to the line of its hint.
 */
#include "main/shell/caption_lines.h"

const std::vector<CaptionLine>& MainWindowCaptionLines() {
    // C and H only shorten the table entries below.
    constexpr TextRole C = TextRole::Caption;
    constexpr TextRole H = TextRole::Hint;
    static const std::vector<CaptionLine> lines = {
        {"Arquivo1", C, 0}, {"ItemOpen", C, 1}, {"ItemSave", C, 2}, {"ItemSaveAs", C, 3},
        {"ItemExport", C, 4}, {"ItemImport", C, 5}, {"ItemPrint", C, 7}, {"ItemExit", C, 8},
        {"Editar1", C, 9}, {"ItemCopy", C, 10}, {"Visualizar1", C, 11}, {"ItemGraphic", C, 12},
        {"ItemList", C, 13}, {"ItemZoomRange", C, 16}, {"ItemZoomIn", C, 17}, {"ItemZoomOut", C, 18},
        {"Item100percent", C, 19}, {"Dispositivo1", C, 20}, {"Janela1", C, 25}, {"ItemCascade", C, 26},
        {"ItemRestoreAll", C, 30}, {"ItemCloseAll", C, 32}, {"Ajuda1", C, 33}, {"ItemContents", C, 34},
        {"ItemAbout", C, 36},
        {"SpeedButtonOpen", H, 37}, {"SpeedButtonSave", H, 38}, {"SpeedButtonExport", H, 39},
        {"SpeedButtonImport", H, 40}, {"SpeedButtonPrint", H, 41}, {"SpeedButtonCopy", H, 42},
        {"SpeedButtonList", H, 44}, {"SpeedButtonMerge", H, 45}, {"SpeedButtonJoin", H, 46},
        {"SpeedButtonZoomIn", H, 48}, {"SpeedButtonCfg", H, 51}, {"SpeedButtonHelp", H, 55},
        {"Fechar1", C, 152}, {"FecharTodos1", C, 262}, {"ItemExpSel", C, 263}, {"Relatrios1", C, 356},
        {"ItemExpXLS", C, 284}, {"ExpAll", C, 4}, {"ExpSel", C, 263}, {"ExpXLS", C, 284},
        {"MonitorMenu", C, 276}, {"PenasMenuItem", C, 277}, {"ItemJoinGraphic", C, 15},
        {"ItemMinimizeAll", C, 31},
        {"SpeedButtonGraphic", H, 43}, {"SpeedButtonZoomOut", H, 49},
        {"ItemDeviceUpload", C, 22}, {"ItemArrangeIcons", C, 27}, {"ItemVerticalTile", C, 28},
        {"ItemMergeGraphic", C, 14}, {"ItemPreferencias", C, 252}, {"ItemDeviceMonitor", C, 23},
        {"ItemConfigPrinter", C, 6},
        {"SpeedButtonZoomRange", H, 47}, {"ItemConfiguracoes", C, 21}, {"SpeedButton100percent", H, 50},
        {"ItemConfiguradores", C, 24}, {"ItemHorizontalTile", C, 29}, {"ItemDeviceConfigure", C, 21},
        {"SpeedButtonDeviceUpload", H, 53}, {"SpeedButtonDeviceMonitor", H, 54},
        {"SpeedButtonDeviceConfigure", H, 52}, {"GuiaRpido1", C, 370},
    };
    // The function-local static is built once, and its initialisation is thread-safe. The returned
    // reference stays valid for the rest of the program, and every call returns the same vector.
    return lines;
}
