/*
 * Fills the shared classic-download services with the progress display, the caller's download
 * counter and the progress texts.
 */
#include "main/shell/classic_collect_setup.h"

#include "main/frame/language.h"
#include "main/history/classic_collect.h"

void ConfigureClassicCollect(const MessageTable& messages, int& collectCount, DownloadProgress* progress) {
    ClassicCollectServices& services = ClassicCollectEnvironment();
    services.Progress = progress;
    // Only the address of collectCount is stored, so the counter must outlive every classic
    // download that uses these services.
    services.CollectCount = &collectCount;
    services.Texts.Caption = messages[45];
    services.Texts.ReadingPart1 = messages[46];
    services.Texts.ReadingPart2 = messages[47];
    services.Texts.Collecting = messages[48];
    // Unlike messages 45 to 48, this text goes through Translated, with LoggerDownloadTexts'
    // default as its second argument.
    services.Texts.Waiting = Translated(170, LoggerDownloadTexts{}.Waiting);
}
