// The device-description plug-in: every export is a lookup in the model's constant tables
// (DvTables). No state, no I/O; safe to call from any thread at any time.

#include "plugins/table_set.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <type_traits>

// C linkage keeps the names unmangled and default visibility exports them from the shared object,
// so the main program can look them up by these exact names.
#define DV_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Copies at most DvMaxTextLength characters and a NUL, so the caller's buffer needs
// DvMaxTextLength + 1 bytes; a longer text is cut, not refused.
char* CopyText(const char* text, char* buffer) {
    const std::size_t length = std::min(std::strlen(text), DvMaxTextLength);
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return buffer;
}

// Linear search by exact, case-sensitive name; the first match wins on duplicates, and a null name
// finds nothing.
const DvParam* FindParam(const char* name) {
    if (!name)
        return nullptr;
    for (const DvParam& p : DvTables.Params)
        if (std::strcmp(p.Name, name) == 0)
            return &p;
    return nullptr;
}

const DvInputType* FindInputType(int code) {
    // Compared as unsigned, so a negative code is matched against its 32-bit two's-complement
    // value.
    const auto wanted = static_cast<uint32_t>(code);
    for (const DvInputType& t : DvTables.InputTypes)
        if (t.Code == wanted)
            return &t;
    return nullptr;
}

}  // namespace

DV_EXPORT bool DV_IsPlotmiraDLL() { return true; }

// Index 0: the name count as decimal text; 1..N: that name; anything else (negative too): "".
DV_EXPORT char* DV_GetDeviceParam(int index, char* buffer) {
    // Cast to unsigned so that a negative index becomes a large number and falls through to the
    // empty text: -1 becomes 4294967295.
    const auto wanted = static_cast<uint32_t>(index);
    const std::size_t count = DvTables.Params.size();
    if (wanted == 0) {
        char digits[16];
        // One char is kept back for the NUL; a count of 12 gives "12".
        const auto end = std::to_chars(digits, digits + sizeof digits - 1, count).ptr;
        *end = '\0';
        return CopyText(digits, buffer);
    }
    // Index 1 reads Params[0], index N the last name.
    if (wanted <= count)
        return CopyText(DvTables.Params[wanted - 1].Name, buffer);
    return CopyText("", buffer);
}

DV_EXPORT int DV_GetDeviceChannelsNumber() { return DvTables.ChannelSlots; }

DV_EXPORT int DV_GetOffSetReg(const char* name) {
    const DvParam* p = FindParam(name);
    return p ? p->Offset : 0;
}

DV_EXPORT int DV_GetDecPointPar(const char* name) {
    // Only whether the name is listed matters, not which one it is.
    return FindParam(name) ? DvTables.DecPointListedName : DvTables.DecPointOtherName;
}

DV_EXPORT int DV_GetInitReg() { return DvTables.InitReg; }

// The argument is ignored: every command gets the model's one function code.
DV_EXPORT int DV_GetCommandType(int) { return DvTables.CommandType; }

DV_EXPORT int DV_GetInitSerialNumber() { return DvTables.InitSerialNumber; }

DV_EXPORT int DV_GetInitDecPoint() { return DvTables.InitDecPoint; }

DV_EXPORT int DV_GetInitType() { return DvTables.InitType; }

DV_EXPORT char* DV_GetInputType(int code, char* buffer) {
    const DvInputType* t = FindInputType(code);
    // An unknown code yields the model's default text rather than an empty one.
    return CopyText(t ? t->Text : DvTables.InputTypeDefault, buffer);
}

DV_EXPORT int DV_GetDecPointType(int code) {
    const DvInputType* t = FindInputType(code);
    return t ? t->DecPoint : DvTables.DecPointTypeDefault;
}

// The exports keep the signatures the main program calls them with.
static_assert(std::is_same_v<decltype(&DV_IsPlotmiraDLL), DvIsPlotmiraDllFn>);
// A changed signature fails the build here rather than miscalling across the C boundary.
static_assert(std::is_same_v<decltype(&DV_GetDeviceParam), DvGetDeviceParamFn>);
static_assert(std::is_same_v<decltype(&DV_GetDeviceChannelsNumber), DvGetDeviceChannelsNumberFn>);
static_assert(std::is_same_v<decltype(&DV_GetOffSetReg), DvGetOffSetRegFn>);
static_assert(std::is_same_v<decltype(&DV_GetDecPointPar), DvGetDecPointParFn>);
static_assert(std::is_same_v<decltype(&DV_GetInitReg), DvGetInitRegFn>);
static_assert(std::is_same_v<decltype(&DV_GetCommandType), DvGetCommandTypeFn>);
static_assert(std::is_same_v<decltype(&DV_GetInitSerialNumber), DvGetInitSerialNumberFn>);
static_assert(std::is_same_v<decltype(&DV_GetInitDecPoint), DvGetInitDecPointFn>);
static_assert(std::is_same_v<decltype(&DV_GetInitType), DvGetInitTypeFn>);
static_assert(std::is_same_v<decltype(&DV_GetInputType), DvGetInputTypeFn>);
static_assert(std::is_same_v<decltype(&DV_GetDecPointType), DvGetDecPointTypeFn>);
