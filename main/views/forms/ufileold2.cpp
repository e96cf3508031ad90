/*
 * Builds a FileChartWindow with the V181 file policy.
 */
#include "main/views/forms/ufileold2.h"

#include "main/views/forms/file_window_policies.h"

TFormFileOLD2::TFormFileOLD2(FileWindowHost& host, QWidget* parent) : FileChartWindow(host, V181FileWindowPolicy(), parent) {}
