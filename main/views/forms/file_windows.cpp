/*
 * Maps a recording's generation to the window class that shows it: V181 and the oldest get their
 * own classes, and every other generation value falls to TFormFile.
 */
#include "main/views/forms/file_windows.h"

#include "main/views/forms/ufile.h"
#include "main/views/forms/ufileold.h"
#include "main/views/forms/ufileold2.h"

FileChartWindow* NewFileWindow(HistoryGeneration generation, FileWindowHost& host, QWidget* parent) {
    switch (generation) {
    case GenerationV181:
        return new TFormFileOLD2(host, parent);
    case GenerationOldest:
        return new TFormFileOld(host, parent);
    default:
        return new TFormFile(host, parent);
    }
}
