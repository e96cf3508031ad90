#pragma once

#include <string>
#include <vector>

// Descriptions the report dialog accepts (at most 800 characters, a line end one of them), from one
// line to the most lines and the widest lines a page can be asked to hold.
struct ReportDescription {
    const char* name;
    std::string text;  // UTF-8
};

// `count` lines of `line` (a UTF-8 text), each numbered at its start.
inline std::string NumberedDescriptionLines(int count, const std::string& line) {
    std::string text;
    for (int i = 1; i <= count; ++i)
        text += (i > 1 ? "\n" : "") + std::string(i < 10 ? "0" : "") + std::to_string(i) + line;
    return text;
}

inline std::string Repeated(const std::string& part, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += part;
    return text;
}

inline std::vector<ReportDescription> AcceptedDescriptions() {
    return {
        {"one line", "Ensaio de estufa, lote 7"},
        {"24 lines", NumberedDescriptionLines(24, " linha da medição")},
        {"28 lines", NumberedDescriptionLines(28, " linha da medição")},
        {"40 lines", NumberedDescriptionLines(40, " linha medição")},
        {"40 lines of CJK", NumberedDescriptionLines(40, Repeated("温度記録", 4) + "測")},
        {"800 characters in one line", Repeated("medição ", 100)},
        {"800 CJK characters in one line", Repeated("温度記録", 200)},
        {"800 line ends", std::string(800, '\n')},
    };
}
