#pragma once

#include <cstdint>
#include <string>

// One constant line of a live chart window: a horizontal reference line at a fixed value, recorded
// as a pseudo-channel of the window's history file. Texts are cp1252 bytes.
struct CONST_CONF {
    int32_t Value = 0;   // in the displayed units of the chart
    std::string Tag;
    std::string Unit;
    std::string Name;
    uint32_t Color = 0;  // Windows colour value 0x00BBGGRR
    bool Modified = false;  // value or colour changed since the line was last started again
    bool Enabled = false;   // the line is shown and recorded
};

// The two constant lines of a chart window. Setting a value or a colour marks the line modified.
class CConstante {
public:
    int32_t GetValue1() const { return c1_.Value; }
    int32_t GetValue2() const { return c2_.Value; }
    void SetValue1(int32_t v) { c1_.Value = v; c1_.Modified = true; }
    void SetValue2(int32_t v) { c2_.Value = v; c2_.Modified = true; }
    uint32_t GetColor1() const { return c1_.Color; }
    uint32_t GetColor2() const { return c2_.Color; }
    void SetColor1(uint32_t c) { c1_.Color = c; c1_.Modified = true; }
    void SetColor2(uint32_t c) { c2_.Color = c; c2_.Modified = true; }
    std::string GetTag1() const { return c1_.Tag; }
    std::string GetTag2() const { return c2_.Tag; }
    void SetTag1(const std::string& t) { c1_.Tag = t; }
    void SetTag2(const std::string& t) { c2_.Tag = t; }
    std::string GetUnit1() const { return c1_.Unit; }
    std::string GetUnit2() const { return c2_.Unit; }
    void SetUnit1(const std::string& u) { c1_.Unit = u; }
    void SetUnit2(const std::string& u) { c2_.Unit = u; }
    std::string GetName1() const { return c1_.Name; }
    std::string GetName2() const { return c2_.Name; }
    void SetName1(const std::string& n) { c1_.Name = n; }
    void SetName2(const std::string& n) { c2_.Name = n; }
    bool GetModified1() const { return c1_.Modified; }
    bool GetModified2() const { return c2_.Modified; }
    void SetModified1(bool m) { c1_.Modified = m; }
    void SetModified2(bool m) { c2_.Modified = m; }
    bool GetEnabled1() const { return c1_.Enabled; }
    bool GetEnabled2() const { return c2_.Enabled; }
    void SetEnabled1(bool e) { c1_.Enabled = e; }
    void SetEnabled2(bool e) { c2_.Enabled = e; }

    // Constant 1 or 2 as a whole (which = 1 or 2).
    const CONST_CONF& Entry(int which) const { return which == 1 ? c1_ : c2_; }

private:
    CONST_CONF c1_;
    CONST_CONF c2_;
};
