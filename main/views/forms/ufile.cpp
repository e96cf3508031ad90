#include "main/views/forms/ufile.h"

#include "main/views/forms/file_window_policies.h"

TFormFile::TFormFile(FileWindowHost& host, QWidget* parent) : FileChartWindow(host, CurrentFileWindowPolicy(), parent) {}
