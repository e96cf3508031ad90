/*
 * Reads one configured device's channels per call. The model's plug-in supplies the function code,
 * first register, channel count and offsets. From these a read plan is built for the serial or TCP
 * link and run under the link mutex with a per-block reader. The outcome is stored with the
 * present time in whole seconds. Both public readers share ReadDevice and differ only in the block
 * reader they hand it.
 */
#include "main/device/read_device_values.h"

#include "main/device/gerenciador_conexoes_ethernet.h"
#include "main/device/link_state.h"
#include "main/device/modbus.h"
#include "main/device/modbustcp.h"
#include "main/device/model_rules.h"
#include "main/device/plugin_binding.h"
#include "main/device/read_plan_runner.h"
#include "main/device/umanager.h"
#include "platform/delphi_time.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <thread>

namespace {

std::mutex g_PauseMutex;
std::function<void(std::chrono::milliseconds)> g_Pause;

void PauseBeforeRequest() {
    // The function is copied under the mutex and called outside it. A long pause therefore never
    // blocks SetTcpReadPause, and a replacement made meanwhile cannot destroy the function while
    // it runs.
    std::function<void(std::chrono::milliseconds)> pause;
    {
        std::lock_guard lock(g_PauseMutex);
        pause = g_Pause;
    }
    if (pause)
        pause(TcpReadPause);
    else
        std::this_thread::sleep_for(TcpReadPause);
}

struct DeviceModel {
    ModelInfo Info;
    int16_t Slave = 0;
    int16_t Function = 0;
};

// The device's model as its plug-in describes it now; nothing when the plug-in does not answer.
std::optional<DeviceModel> QueryModel(CDevice& device) {
    DeviceModel model;
    int deviceChannels = 0;
    {
        // The device-list lock is held only while the device's fields are copied; the plug-in
        // calls below run without it.
        DeviceListLock lock;
        model.Info.Model = device.GetModel();
        model.Slave = device.GetAddress();
        deviceChannels = device.ChannelCount;
    }
    const std::string& name = model.Info.Model;
    model.Function = static_cast<int16_t>(CallDvGetCommandType(name, 0));
    model.Info.FirstRegister = CallDvGetInitReg(name);
    model.Info.ChannelSlots = std::min(CallDvGetDeviceChannelsNumber(name), CDevice::MaxChannels);
    // A negative answer from any of the three plug-in calls means no model, and the caller then
    // marks every channel missing.
    if (model.Function < 0 || model.Info.FirstRegister < 0 || model.Info.ChannelSlots < 0)
        return std::nullopt;
    // Offsets are fetched only for channels that both the model and the device have, and plug-in
    // parameters are numbered from 1. A model of 8 slots on a device of 5 channels gives offsets
    // for parameters 1 to 5.
    const int channels = std::min(model.Info.ChannelSlots, deviceChannels);
    for (int k = 0; k < channels; ++k) {
        std::string param;
        CallDvGetDeviceParam(name, k + 1, param);
        model.Info.Offsets.push_back(CallDvGetOffSetReg(name, param));
    }
    return model;
}

// The present moment as the program's date and time texts give it back: no fraction of a second.
TDateTime PresentTime() { return DelphiTime::CutToWholeSeconds(DelphiTime::Now()); }

bool TcpLinkOpen() { return DDM_IfDriverExist() && g_LinkKind == LinkModbusTcp && g_TcpLink; }

template <typename MakeRead>
int ReadDevice(CDevice* device, ReadLink link, MakeRead makeRead) {
    if (!device)
        return 1;
    const std::optional<DeviceModel> model = QueryModel(*device);
    if (!model) {
        MarkAllChannelsMissing(*device);
        return 1;
    }
    const ReadPlan plan = BuildReadPlan(model->Info, link);
    ReadOutcome outcome;
    {
        // The block reader holds *model by reference and is used only inside RunReadPlan, while
        // model is alive. The mutex keeps all of the plan's requests together on the link.
        std::lock_guard lock(LinkMutex());
        outcome = RunReadPlan(plan, makeRead(*model, plan));
    }
    StoreReadOutcome(*device, outcome, PresentTime());
    return outcome.Result;
}

}  // namespace

int ReadDeviceValues(CDevice* device) {
    return ReadDevice(device, ReadLink::Serial, [](const DeviceModel& model, const ReadPlan&) -> BlockRead {
        return [&model](const RegisterBlock& block, int16_t* words) {
            return SerialReadRegisters(model.Slave, model.Function, static_cast<uint16_t>(block.Start),
                                       static_cast<uint16_t>(block.Count), words);
        };
    });
}

int ReadDeviceValuesTcp(CDevice* device) {
    return ReadDevice(device, ReadLink::Tcp, [](const DeviceModel& model, const ReadPlan& plan) -> BlockRead {
        return [&model, pause = plan.PauseBeforeRequests](const RegisterBlock& block, int16_t* words) {
            if (!TcpLinkOpen())
                return false;  // no request, so no wait either
            if (pause)
                PauseBeforeRequest();
            const bool read = g_TcpLink->Request(model.Slave, 3, words, static_cast<int16_t>(block.Count),
                                                 static_cast<int16_t>(block.Start));
            // The link is closed only when it is still the open TCP link and its client reports
            // the connection gone; a failed request on a connected client leaves it open.
            if (!read && TcpLinkOpen() && !IsTcpConnected())
                CloseTcpLink();
            return read;
        };
    });
}

void SetTcpReadPause(std::function<void(std::chrono::milliseconds)> pause) {
    std::lock_guard lock(g_PauseMutex);
    g_Pause = std::move(pause);
}
