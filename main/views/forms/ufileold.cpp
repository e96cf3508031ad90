/*
 * Builds a FileChartWindow with the oldest generation's file policy.
 */
#include "main/views/forms/ufileold.h"

#include "main/views/forms/file_window_policies.h"

TFormFileOld::TFormFileOld(FileWindowHost& host, QWidget* parent) : FileChartWindow(host, OldestFileWindowPolicy(), parent) {}
