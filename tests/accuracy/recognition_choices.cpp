// The recogniser's choice for every file of a corpus folder, one line a case in
// the order the accuracy run takes them: typeface files by name, then scan,
// polarity and range. tools/make_models/recognition.py works the same choice
// out on its own; check_mirror.py compares the two line for line.
//
// recognition_choices CORPUS_FOLDER PROGRAM_FOLDER
// A line: FILE SCAN POLARITY RANGE: "not recognised", or the cell format, the
// hypothesis (2 x scan, + 1 negative), the verdict and the five group flags.

#include <iostream>

#include "accuracy_tally.h"
#include "corpus_cases.h"
#include "fontfile/recognizer.h"
#include "support/recognition_support.h"

namespace tsl {
namespace {

std::string choiceText(const Recognition& found) {
    if (!found.recognised()) return "not recognised";
    return std::to_string(found.format.width) + "x" + std::to_string(found.format.height) + " h" +
           std::to_string(hypothesisNumber(found.scan, found.positive)) + " verdict " +
           std::to_string(found.verdict) + " flags " + flagsText(found.flags);
}

int run(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: recognition_choices CORPUS_FOLDER PROGRAM_FOLDER\n";
        return 2;
    }
    const ModelSet models = modelSetUnder(argv[2]);
    int variation = 0;
    for (const std::filesystem::path& file : typefaceFiles(argv[1])) {
        const Typeface face = readTypeface(file);
        for (const Case& c : casesOf(face)) {
            const Recognition found = recognizeSourceText(sourceText(face, c, variation++), models);
            std::cout << file.filename().string() << " " << scanShort(c.scan)
                      << (c.positive ? " pos " : " neg ") << kRangeNames[c.range] << ": "
                      << choiceText(found) << "\n";
        }
    }
    return 0;
}

}  // namespace
}  // namespace tsl

int main(int argc, char** argv) {
    return tsl::run(argc, argv);
}
