// The recogniser's choice for every file of a corpus folder, one line a case in
// the order the accuracy run takes them: typeface files by name, then scan,
// polarity and range. tools/make_models/recognition.py works the same choice
// out on its own; check_mirror.py compares the two line for line.
//
// With --firmware, the tables of a firmware folder instead, each decoded under
// its own layout and written again in every scan and polarity, in the order of
// expected.txt.
//
// recognition_choices [--firmware] FOLDER PROGRAM_FOLDER
// A line: FILE SCAN POLARITY [RANGE]: "not recognised", or the cell format, the
// hypothesis (2 x scan, + 1 negative), the verdict and the five group flags.

#include <iostream>

#include "accuracy_tally.h"
#include "corpus_cases.h"
#include "firmware_tables.h"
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

std::string caseText(ScanMode scan, bool positive) {
    return std::string(" ") + scanShort(scan) + (positive ? " pos" : " neg");
}

void printCorpus(const std::filesystem::path& folder, const ModelSet& models) {
    int variation = 0;
    for (const std::filesystem::path& file : typefaceFiles(folder)) {
        const Typeface face = readTypeface(file);
        for (const Case& c : casesOf(face)) {
            const Recognition found = recognizeSourceText(sourceText(face, c, variation++), models);
            std::cout << file.filename().string() << caseText(c.scan, c.positive) << " "
                      << kRangeNames[c.range] << ": " << choiceText(found) << "\n";
        }
    }
}

void printFirmware(const std::filesystem::path& folder, const ModelSet& models) {
    for (const Expected& e : readExpected(folder)) {
        const std::vector<GlyphPicture> glyphs =
            tableGlyphs(readText(folder / "files" / e.file), e);
        for (ScanMode scan : scansOf(e.format)) {
            for (bool positive : {true, false}) {
                const Recognition found = recognizeSourceText(
                    rewritten(glyphs, scan, positive, e.format.bytesPerChar), models);
                std::cout << e.file << caseText(scan, positive) << ": " << choiceText(found)
                          << "\n";
            }
        }
    }
}

int run(int argc, char** argv) {
    const bool firmware = argc == 4 && std::string(argv[1]) == "--firmware";
    if (argc != 3 && !firmware) {
        std::cerr << "usage: recognition_choices [--firmware] FOLDER PROGRAM_FOLDER\n";
        return 2;
    }
    const ModelSet models = modelSetUnder(argv[argc - 1]);
    if (firmware) {
        printFirmware(argv[2], models);
    } else {
        printCorpus(argv[1], models);
    }
    return 0;
}

}  // namespace
}  // namespace tsl

int main(int argc, char** argv) {
    return tsl::run(argc, argv);
}
