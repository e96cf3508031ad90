/*
 * Defines the single process-wide instance, starting with the built-in Portuguese texts.
 */
#include "main/history/history_texts.h"

HistoryTexts g_HistoryTexts;
