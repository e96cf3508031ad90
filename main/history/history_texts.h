#pragma once

#include <string>

// Texts of the history files' exports and messages (cp1252). The built-in values are Portuguese;
// the main window replaces them from the translation file when one is loaded.
struct HistoryTexts {
    std::string HistoryFile = "Arquivo Hist\xF3rico";
    std::string Title = "T\xEDtulo";
    std::string FileName = "Nome do Arquivo";
    std::string FirstAcquisition = "Primeira Aquisi\xE7\xE3o";
    std::string LastAcquisition = "\xDAltima Aquisi\xE7\xE3o";
    std::string BaseIntervalCount = "N\xFAmero de Intervalos Base";
    std::string BaseInterval = "Intervalo Base entre Aquisi\xE7\xF5" "es";
    std::string Hours = "h";
    std::string Minutes = "min";
    std::string Seconds = "seg";
    std::string SerialNumber = "N\xFAmero de S\xE9rie";
    std::string FirmwareVersion = "Vers\xE3o de Firmware";
    std::string ColumnTemplate =
        " N#  Data       Hora        Canal 1  Canal 2  Canal 3  Canal 4  Canal 5  Canal 6  Canal 7  "
        "Canal 8  Canal 9 Canal 10 Canal 11 Canal 12 Canal 13 Canal 14 Canal 15 Canal 16";
    std::string InvalidFormat = "Formato de Hist\xF3rico inv\xE1lido";
};

// The process-wide texts; read and replaced on the user-interface thread only.
extern HistoryTexts g_HistoryTexts;
