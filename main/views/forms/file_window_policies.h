#pragma once

#include "main/views/forms/file_chart_window.h"

// The designs of the three chart window classes of stored recordings.
const FileWindowPolicy& CurrentFileWindowPolicy();  // TFormFile
const FileWindowPolicy& V181FileWindowPolicy();     // TFormFileOLD2
const FileWindowPolicy& OldestFileWindowPolicy();   // TFormFileOld
