// How well the recogniser reads fonts it has never seen: every typeface of a
// corpus folder, written by our own writer in every scan its cell format allows,
// both polarities, as a full set, as Latin only and as the 64 Cyrillic letters
// alone. A file counts as recognised when format, scan, polarity and verdict
// are all right; its report is right when the five group flags are as well: a
// full set has signs, digits, Latin and (when the typeface has them) Cyrillic
// letters in place, a Latin-only file no Cyrillic, the 64 letters alone only
// Cyrillic at start.
//
// recognition_accuracy CORPUS_FOLDER PROGRAM_FOLDER [--sample N] [--min PERCENT]
//   [--min-report PERCENT] [--failures]
// PROGRAM_FOLDER holds Model/; --sample N takes every N-th typeface file;
// --min fails the run below that share of layouts right, --min-report below
// that share of reports right.

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "accuracy_tally.h"
#include "corpus_cases.h"
#include "fontfile/recognizer.h"
#include "support/recognition_support.h"

namespace tsl {
namespace {

std::string outcomeText(const Recognition& found) {
    if (!found.recognised()) return "not recognised";
    std::ostringstream text;
    text << formatName(found.format.width, found.format.height) << " " << scanShort(found.scan)
         << (found.positive ? " pos" : " neg") << " verdict " << found.verdict;
    return text.str();
}

// Prints one hypothesis for one cell format across the slots of the score table, which is indexed
// by slot, then hypothesis, then format number. The first 20 slots come in fours, with a bar after
// slots 3, 7, 11, 15 and 19; the slots from kGroupSlot to kBestSlot follow.
std::string groupScores(const ScoreTable& scores, const CellFormat& format, int hypothesis) {
    std::ostringstream text;
    text.precision(3);
    for (int slot = 0; slot < 20; ++slot) {
        text << scores[slot][hypothesis][format.formatNumber] << (slot % 4 == 3 ? " | " : " ");
    }
    for (int slot = kGroupSlot; slot <= kBestSlot; ++slot) {
        text << scores[slot][hypothesis][format.formatNumber] << " ";
    }
    return text.str();
}

// Chooses the winner again from the score table instead of reading the Recognition, so a miss that
// was not recognised at all still shows which candidate came first.
std::string winnerScores(const ScoreTable& scores) {
    const RecognitionWinner w = chooseWinner(scores);
    return formatName(cellFormatByNumber(w.modelNumber)->width,
                      cellFormatByNumber(w.modelNumber)->height) +
           " h" + std::to_string(w.hypothesis) + ": " +
           groupScores(scores, *cellFormatByNumber(w.modelNumber), w.hypothesis);
}

int run(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: recognition_accuracy CORPUS_FOLDER PROGRAM_FOLDER [--sample N] "
                     "[--min PERCENT] [--min-report PERCENT] [--failures]\n";
        return 2;
    }
    int sample = 1;
    double minimum = 0;
    double minimumReport = 0;
    bool listFailures = false;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--sample" && i + 1 < argc) sample = std::stoi(argv[++i]);
        if (option == "--min" && i + 1 < argc) minimum = std::stod(argv[++i]);
        if (option == "--min-report" && i + 1 < argc) minimumReport = std::stod(argv[++i]);
        if (option == "--failures") listFailures = true;
    }
    const std::vector<std::filesystem::path> corpus = typefaceFiles(argv[1]);

    const ModelSet models = modelSetUnder(argv[2]);

    std::map<std::string, Tally> byRow;  // format, scan, polarity
    std::map<std::string, std::array<Tally, 3>> byRowRange;
    std::map<std::string, Tally> byFormat, byScan, byTypeface;
    std::array<Tally, 3> byRange;
    Tally overall, reportRight;
    std::map<std::string, Tally> reportByFormat;
    int tiesWon = 0;
    std::map<std::string, std::array<int, 2>> failureKinds;  // exact ties, drawings

    int variation = 0;
    for (std::size_t n = 0; n < corpus.size(); n += sample) {
        const Typeface face = readTypeface(corpus[n]);
        const std::string format = formatName(face.width, face.height);
        const bool cyrillic = face.hasCyrillic();
        for (const Case& c : casesOf(face)) {
            const auto [scan, positive, range] = c;
            const Recognition found = recognizeSourceText(sourceText(face, c, variation++), models);
            const int verdict = range == CyrillicAlone ? IncompleteCyrillic : FullSet;
            const bool ok = found.recognised() && found.format.width == face.width &&
                            found.format.height == face.height && found.scan == scan &&
                            found.positive == positive && found.verdict == verdict;
            const std::string row =
                format + "  " + scanShort(scan) + (positive ? "  positive" : "  negative");
            const CharsetFlags wanted{range != CyrillicAlone, range != CyrillicAlone,
                                      range != CyrillicAlone, range == FullRange && cyrillic,
                                      range == CyrillicAlone};
            const bool right = ok && flagsText(found.flags) == flagsText(wanted);
            reportRight.add(right);
            reportByFormat[format].add(right);
            const int truthHypothesis = hypothesisNumber(scan, positive);
            const int truthModel = cellFormatByText(format)->formatNumber;
            tiesWon += ok && tiedWithTruth(found.scores, truthModel, truthHypothesis);
            if (ok && !right) ++failureKinds["wrong flags, layout right"][1];
            byRow[row].add(ok);
            byRowRange[row][range].add(ok);
            byFormat[format].add(ok);
            byScan[scanShort(scan)].add(ok);
            byTypeface[face.name + " (" + format + ")"].add(ok);
            byRange[range].add(ok);
            overall.add(ok);
            if (!ok) {
                std::string kind =
                    !found.recognised() ? "not recognised"
                    : found.format.width != face.width || found.format.height != face.height
                        ? "wrong cell format"
                    : found.scan != scan         ? "wrong scan"
                    : found.positive != positive ? "wrong polarity"
                                                 : "wrong verdict";
                // A wrong hypothesis that scores exactly as much as the right one
                // won by the tie rule; any other miss is the drawings'.
                const float truth = found.scores[kBestSlot][truthHypothesis][truthModel];
                const bool tie = found.recognised() && kind != "wrong verdict" &&
                                 truth == chooseWinner(found.scores).bestTotal;
                ++failureKinds[kind][tie ? 0 : 1];
                if (listFailures) {
                    std::cout << "miss: " << face.name << " " << row << " " << kRangeNames[range]
                              << " -> " << outcomeText(found) << "\n"
                              << "  expected: "
                              << groupScores(found.scores, *cellFormatByText(format),
                                             hypothesisNumber(scan, positive))
                              << "\n  winner:   " << winnerScores(found.scores) << "\n";
                }
            }
        }
    }

    std::cout << "format    scan  polarity   full  latin  cyrillic   all (files)\n";
    for (const auto& [row, tally] : byRow) {
        const auto& ranges = byRowRange[row];
        std::cout << row << "  " << ranges[0].percent() << "  " << ranges[1].percent() << "     "
                  << ranges[2].percent() << "  " << tally.percent() << " (" << tally.files << ")\n";
    }
    std::cout << "\nby cell format (layout right, report right):\n";
    for (const auto& [format, tally] : byFormat) {
        std::cout << "  " << format << "  " << tally.percent() << "  "
                  << reportByFormat[format].percent() << " (" << tally.files << ")\n";
    }
    std::cout << "by scan:\n";
    for (const auto& [scan, tally] : byScan) {
        std::cout << "  " << scan << "  " << tally.percent() << " (" << tally.files << ")\n";
    }
    std::cout << "by range:\n";
    for (int r = 0; r < 3; ++r) {
        std::cout << "  " << kRangeNames[r] << "  " << byRange[r].percent() << " ("
                  << byRange[r].files << ")\n";
    }
    std::cout << "by typeface:\n";
    for (const auto& [face, tally] : byTypeface) {
        std::cout << "  " << tally.percent() << "  " << face << "\n";
    }
    std::cout << "misses:\n";
    for (const auto& [kind, count] : failureKinds) {
        std::cout << "  " << kind << ": " << count[0] + count[1] << " (exact ties " << count[0]
                  << ", drawings " << count[1] << ")\n";
    }
    std::cout << "right answers won by the tie order: " << tiesWon << "\n";
    std::cout << "report right: " << reportRight.percent() << " %\n";
    std::cout << "overall: " << overall.percent() << " % of " << overall.files << " files, "
              << corpus.size() / sample + (corpus.size() % sample ? 1 : 0) << " typeface files\n";
    return overall.below(minimum) || reportRight.below(minimumReport) ? 1 : 0;
}

}  // namespace
}  // namespace tsl

int main(int argc, char** argv) {
    return tsl::run(argc, argv);
}
