#pragma once

#include "main/history/file_format.h"

class FileChartWindow;
class FileWindowHost;
class QWidget;

// A new chart window of the class that shows recordings of the generation (not yet opened).
FileChartWindow* NewFileWindow(HistoryGeneration generation, FileWindowHost& host, QWidget* parent = nullptr);
