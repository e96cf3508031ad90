/*
 * Forwards each call to an export of the model's plug-in. Numeric exports are called directly;
 * text exports fill a zeroed local buffer that becomes a std::string. Export looks the function up
 * through LoadPlugin's cache, and a null pointer stands for any failure, which the callers turn
 * into Failed or use to leave text unchanged.
 */
#include "main/device/plugin_binding.h"

#include "main/device/plugin_loader.h"
#include "plugins/dv_interface.h"

#include <array>

namespace {

constexpr std::size_t TextBufferSize = 1024;
constexpr int Failed = -1;

template <typename Fn>
Fn Export(const Library* plugin, const char* name) {
    return plugin ? plugin->Function<Fn>(name) : nullptr;
}

template <typename Fn>
Fn Export(const std::string& model, const char* name) {
    return Export<Fn>(LoadPlugin(model), name);
}

template <typename Fn>
std::string CallTextExport(Fn export_, int argument) {
    std::array<char, TextBufferSize> buffer{};
    export_(argument, buffer.data());
    // Forcing the last byte to a terminator keeps the string inside the buffer even when the
    // plug-in fills all 1024 bytes without one.
    buffer.back() = '\0';
    return buffer.data();
}

}  // namespace

void CallDvGetDeviceParam(const std::string& model, int index, std::string& text) {
    if (auto fn = Export<DvGetDeviceParamFn>(model, "DV_GetDeviceParam"))
        text = CallTextExport(fn, index);
}

int CallDvGetDeviceChannelsNumber(const std::string& model) {
    auto fn = Export<DvGetDeviceChannelsNumberFn>(model, "DV_GetDeviceChannelsNumber");
    return fn ? fn() : Failed;
}

int CallDvGetOffSetReg(const std::string& model, const std::string& name) {
    auto fn = Export<DvGetOffSetRegFn>(model, "DV_GetOffSetReg");
    return fn ? fn(name.c_str()) : Failed;
}

int CallDvGetInitReg(const std::string& model) {
    auto fn = Export<DvGetInitRegFn>(model, "DV_GetInitReg");
    return fn ? fn() : Failed;
}

int CallDvGetCommandType(const std::string& model, int argument) {
    auto fn = Export<DvGetCommandTypeFn>(model, "DV_GetCommandType");
    return fn ? fn(argument) : Failed;
}

void CallDvGetInputType(const std::string& model, int code, std::string& text) {
    // Loaded separately so that a missing plug-in, unlike a missing export, can empty the text.
    const Library* plugin = LoadPlugin(model);
    if (!plugin) {
        text.clear();
        return;
    }
    if (auto fn = Export<DvGetInputTypeFn>(plugin, "DV_GetInputType"))
        text = CallTextExport(fn, code);
}
