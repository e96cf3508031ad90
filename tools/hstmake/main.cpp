// hstmake GENERATION CHANNELS SAMPLES OUT [--no-gaps]
//   writes a made-up recording (smooth curves one second apart, runs of missing samples) as a .hst
//   file of the generation: current, v181 or oldest. Exit 0 when written, 1 when the writer
//   failed (the reason goes to stderr), 2 on bad usage.

#include "platform/number_text.h"
#include "platform/output_file.h"
#include "tools/hstmake/synthetic_recording.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
    IgnoreFileSizeLimitSignal();
    if (argc < 5) {
        std::cerr << "usage: hstmake current|v181|oldest CHANNELS SAMPLES OUT [--no-gaps]\n";
        return 2;
    }
    const std::string kind = argv[1];
    const HistoryGeneration generation = kind == "oldest" ? GenerationOldest
                                         : kind == "v181" ? GenerationV181
                                                          : GenerationCurrent;
    const int channels = NumberText::ParseDecimalInteger(argv[2]).value_or(0);
    const int samples = NumberText::ParseDecimalInteger(argv[3]).value_or(0);
    const bool gaps = !(argc > 5 && std::string(argv[5]) == "--no-gaps");
    if (channels < 1 || channels > (generation == GenerationOldest ? 16 : 20) || samples < 1) {
        std::cerr << "hstmake: channels 1..20 (16 for oldest), samples >= 1\n";
        return 2;
    }
    const HistoryResult result = synthetic::Write(synthetic::Recording(channels, samples, gaps), argv[4], generation);
    if (!result) {
        std::cerr << "hstmake: " << result.Message << "\n";
        return 1;
    }
    return 0;
}
