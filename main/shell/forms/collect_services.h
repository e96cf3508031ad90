#pragma once

#include "main/shell/collect_press.h"

#include <memory>

struct CommDialogs;
class RegisterDumpServices;
class TFormMain;
class QWidget;

// The collect dialog's view of the program: the device table and link of the communication
// dialogs, the acquisition hand-over and link opening shared with the dump window, the main
// window's chart windows and the newer logger's download dialog.
class MainCollectServices : public CollectServices {
public:
    MainCollectServices(TFormMain& main, CommDialogs& dialogs, RegisterDumpServices& link);
    ~MainCollectServices() override;

    // The owner of the newer logger's download dialog (the collect dialog).
    void SetDialogOwner(QWidget* owner) { owner_ = owner; }

    std::vector<std::string> DeviceLabels() override;
    std::string ModelOfLabel(const std::string& label) override;
    CDevice* FindDevice(const std::string& label) override;
    void PauseAcquisition() override;
    void RestoreAcquisition() override;
    bool LinkOpen() override;
    bool OpenLink() override;
    void CloseLink() override;
    void ClearAnswered() override;
    CollectWindow* OpenDownloadWindow(const CDevice& device) override;
    strInterfaceDriver NewerLoggerConnection(const CDevice& device) override;
    void RunNewerLoggerDialog(const strInterfaceDriver& connection) override;
    void StopIdleAcquisition() override;
    TDateTime Today() override;
    void Message(const QString& text) override;

private:
    class Window;
    void ReloadSettings();

    TFormMain& main_;
    CommDialogs& dialogs_;
    RegisterDumpServices& link_;
    QWidget* owner_ = nullptr;
    std::unique_ptr<Window> window_;
};
