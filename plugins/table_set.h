#pragma once

// The constant tables that describe one instrument model. Each plug-in is the shared source
// dv_plugin.cpp built with one file of tables/, which defines DvTables.

#include "plugins/dv_interface.h"

#include <cstdint>
#include <span>
#include <string_view>

struct DvParam {
    const char* Name;
    int32_t Offset;  // register offset of the parameter, from the first register
};

struct DvInputType {
    uint32_t Code;
    const char* Text;
    int32_t DecPoint;  // decimal-point code of the input type: 0, 1 or 10
};

struct DvTableSet {
    std::span<const DvParam> Params;  // names 1..N in index order
    int32_t ChannelSlots;             // may exceed N; the slots above N have no name
    int32_t InitReg;                  // first register of the value block
    int32_t CommandType;              // Modbus function code that reads the registers
    int32_t InitSerialNumber;         // first of the two serial-number registers, 0 when none
    int32_t InitDecPoint;             // decimal-point register, 0 when none
    int32_t InitType;                 // input-type register, 0 when none
    int32_t DecPointListedName;       // decimal-point code of a name in Params
    int32_t DecPointOtherName;        // decimal-point code of any other name
    std::span<const DvInputType> InputTypes;  // by code, with gaps
    const char* InputTypeDefault;     // text of a code not in InputTypes
    int32_t DecPointTypeDefault;      // decimal-point code of a code not in InputTypes
};

extern const DvTableSet DvTables;

// Every text of a table set fits the width the plug-ins copy.
constexpr bool DvTextFits(const char* text) {
    return std::string_view(text).size() <= DvMaxTextLength;
}

constexpr bool DvTextsFit(std::span<const DvParam> params) {
    for (const DvParam& p : params)
        if (!DvTextFits(p.Name))
            return false;
    return true;
}

constexpr bool DvTextsFit(std::span<const DvInputType> types) {
    for (const DvInputType& t : types)
        if (!DvTextFits(t.Text))
            return false;
    return true;
}
