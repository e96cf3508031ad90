/*
 * Turns downloaded logger data into a history file in two stages. The controller writes the chosen
 * channels' samples to a temporary text file, and CHistoryVIRN reads that file and writes the .hst
 * file. A failure in either stage returns a message that names the temporary file left in place.
 * Success removes the temporary file and tells the controller that a file was made. It adds a
 * notice when samples or blocks were left out.
 */
#include "main/history/collectfile.h"

#include "main/history/controlesupervisaocoleta.h"
#include "main/history/historyvirn.h"

#include <filesystem>

namespace {
// Messages are UTF-8 and name the temporary file as the file system does.
std::string KeptAt(const std::string& tempName) { return " Os dados foram mantidos em: " + tempName; }

// What a file made from an incomplete temporary file lacks; the downloaded data stays.
std::string LeftOutMessage(const CControleSupervisaoColeta& controller) {
    std::string lacking;
    // Each part appears only when its count is positive. With 3 unwritten samples and 1 unread
    // block, both parts appear, joined by "; ". With only unread blocks, that part starts the text
    // without a separator.
    if (controller.UnwrittenSamples() > 0)
        lacking = std::to_string(controller.UnwrittenSamples()) + " amostra(s) dos canais escolhidos não puderam ser gravadas";
    if (controller.UnreadBlocks() > 0)
        lacking += (lacking.empty() ? "" : "; ") + std::to_string(controller.UnreadBlocks()) +
                   " bloco(s) de dados não puderam ser lidos";
    return "O arquivo não contém todos os dados coletados: " + lacking +
           ". Os dados coletados serão mantidos ao fechar a coleta.";
}
}  // namespace

std::string TempTextFileName(const std::string& fileName) { return fileName + "temp"; }

CollectFileResult ConvertTempTextFile(const std::string& tempName, const std::string& fileName, int serialNumber,
                                      int firmwareVersion, int decimals) {
    CHistoryVIRN conversion;
    conversion.SetFileName(fileName);
    if (!conversion.ReadTextFile(tempName))
        return {false, conversion.ReadError() + KeptAt(tempName)};
    conversion.SetSerialNumber(serialNumber);
    conversion.SetFirmwareVersion(firmwareVersion);
    conversion.SetDecimals(decimals);
    conversion.OpenStream(2, fileName);
    conversion.SetReady(true);
    if (!conversion.WriteFile())
        return {false, conversion.WriteError() + KeptAt(tempName)};
    std::error_code ec;
    // The removal happens only after WriteFile succeeded, so the data survives in the temporary
    // file on any failure. An error from the removal itself is ignored because the .hst file is
    // already complete.
    std::filesystem::remove(tempName, ec);
    return {true, {}};
}

CollectFileResult CreateCollectedFile(CControleSupervisaoColeta& controller, const std::vector<bool>& chosen,
                                      const std::string& fileName, int decimals) {
    // A zero from SelectChannels gives a default result: not created, and an empty message.
    if (controller.SelectChannels(chosen) == 0)
        return {};
    const std::string tempName = TempTextFileName(fileName);
    if (controller.WriteTempTextFile(tempName) == 0)
        return {false, "Erro ao gravar o arquivo temporário " + tempName + "."};
    CollectFileResult result = ConvertTempTextFile(tempName, fileName, controller.GetSerialNumber(),
                                                   controller.GetFirmwareVersion(), decimals);
    if (result.created) {
        controller.NoteFileMade();
        // The notice replaces the message only on a created file, so an incomplete temporary file
        // still yields the file plus a warning about what it lacks.
        if (!controller.TempFileComplete())
            result.message = LeftOutMessage(controller);
    }
    return result;
}
