#pragma once

#include <string>

// Texts (cp1252) of errors that escape a pass of a worker thread; the error's own text follows.
inline const std::string AcquisitionFailedText = "Erro na aquisi\xE7\xE3o dos dispositivos: ";
inline const std::string HistoryFailedText = "Erro na grava\xE7\xE3o do hist\xF3rico: ";
