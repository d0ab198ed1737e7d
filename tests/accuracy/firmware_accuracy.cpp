// How well the recogniser reads the character-generator tables that firmware
// really ships: a folder of tables with expected.txt giving, for each file,
// its cell format, scan, polarity, verdict and five group flags. Each table is
// recognised as it ships, then decoded under its own layout and written again
// by our own writer in every scan its cell format allows and both polarities.
// The layout is right when format, scan, polarity and verdict are; the report
// when the five flags are right as well.
//
// firmware_accuracy FIRMWARE_FOLDER PROGRAM_FOLDER [--min-shipped LAYOUT REPORT]
//   [--min LAYOUT_PERCENT REPORT_PERCENT] [--failures]
// --min-shipped fails the run when fewer tables than that are right as they
// ship; --min when every layout together is below those shares.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "accuracy_tally.h"
#include "firmware_tables.h"
#include "font/font_image.h"
#include "fontfile/recognizer.h"
#include "fontfile/source_writer.h"
#include "support/recognition_support.h"

namespace tsl {
namespace {

struct Judged {
    bool layout = false;
    bool report = false;
    bool tie = false;  // won or lost by the tie order
};

Judged judge(const Recognition& found, const Expected& e, ScanMode scan, bool positive) {
    Judged j;
    j.layout = found.recognised() && found.format.formatNumber == e.format.formatNumber &&
               found.scan == scan && found.positive == positive && found.verdict == e.verdict;
    j.report = j.layout && flagsText(found.flags) == e.flags;
    j.tie = tiedWithTruth(found.scores, e.format.formatNumber, hypothesisNumber(scan, positive));
    return j;
}

std::string outcomeText(const Recognition& found) {
    if (!found.recognised()) return "not recognised";
    return formatName(found.format.width, found.format.height) + " " + scanShort(found.scan) +
           (found.positive ? " pos" : " neg") + " verdict " + std::to_string(found.verdict) +
           " flags " + flagsText(found.flags);
}

struct Figures {
    Tally layout, report;
    int tiesWon = 0, tiesLost = 0;
    void add(const Judged& j) {
        layout.add(j.layout);
        report.add(j.report);
        tiesWon += j.tie && j.layout ? 1 : 0;
        tiesLost += j.tie && !j.layout ? 1 : 0;
    }
    std::string text() const {
        return "layout " + std::to_string(layout.recognised) + " (" + layout.percent() +
               " %), report " + std::to_string(report.recognised) + " (" + report.percent() +
               " %) of " + std::to_string(layout.files) + "; exact ties won " +
               std::to_string(tiesWon) + ", lost " + std::to_string(tiesLost);
    }
};

int run(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: firmware_accuracy FIRMWARE_FOLDER PROGRAM_FOLDER "
                     "[--min-shipped LAYOUT REPORT] [--min LAYOUT_PERCENT REPORT_PERCENT] "
                     "[--failures]\n";
        return 2;
    }
    int minLayout = 0, minReport = 0;
    double minLayoutShare = 0, minReportShare = 0;
    bool listFailures = false;
    for (int i = 3; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--min-shipped" && i + 2 < argc) {
            minLayout = std::stoi(argv[++i]);
            minReport = std::stoi(argv[++i]);
        }
        if (option == "--min" && i + 2 < argc) {
            minLayoutShare = std::stod(argv[++i]);
            minReportShare = std::stod(argv[++i]);
        }
        if (option == "--failures") listFailures = true;
    }
    const std::filesystem::path folder = argv[1];
    const ModelSet models = modelSetUnder(argv[2]);

    Figures shipped, every;
    std::map<std::string, Figures> shippedByFormat, everyByFormat;
    Tally cyrillic, cyrillicFound, alone;
    for (const Expected& e : readExpected(folder)) {
        const std::string text = readText(folder / "files" / e.file);
        const std::string format = formatName(e.format.width, e.format.height);
        const Recognition found = recognizeSourceText(text, models);
        const Judged j = judge(found, e, e.scan, e.positive);
        shipped.add(j);
        shippedByFormat[format].add(j);
        if (e.flags[6] == '1') {
            cyrillic.add(j.report);
            cyrillicFound.add(j.layout && found.flags.cyrillicInPlace);
        }
        if (e.verdict == IncompleteCyrillic) alone.add(j.report);
        if (listFailures && !j.report) {
            std::cout << "miss: " << e.file << " -> " << outcomeText(found) << " (expected "
                      << e.flags << ")\n";
        }
        const std::vector<GlyphPicture> glyphs = tableGlyphs(text, e);
        for (ScanMode scan : scansOf(e.format)) {
            for (bool positive : {true, false}) {
                const Judged k =
                    judge(recognizeSourceText(
                              rewritten(glyphs, scan, positive, e.format.bytesPerChar), models),
                          e, scan, positive);
                every.add(k);
                everyByFormat[format].add(k);
            }
        }
    }
    std::cout << "as the tables ship: " << shipped.text() << "\n";
    for (const auto& [format, figures] : shippedByFormat) {
        std::cout << "  " << format << ": " << figures.text() << "\n";
    }
    std::cout << "Windows-1251 Cyrillic tables: Cyrillic found " << cyrillicFound.recognised
              << ", report right " << cyrillic.recognised << " of " << cyrillic.files
              << "\n64 Cyrillic letters alone, report right: " << alone.recognised << " of "
              << alone.files << "\n";
    std::cout << "in every scan and polarity: " << every.text() << "\n";
    for (const auto& [format, figures] : everyByFormat) {
        std::cout << "  " << format << ": " << figures.text() << "\n";
    }
    const bool short_ = shipped.layout.recognised < minLayout ||
                        shipped.report.recognised < minReport ||
                        every.layout.below(minLayoutShare) || every.report.below(minReportShare);
    return short_ ? 1 : 0;
}

}  // namespace
}  // namespace tsl

int main(int argc, char** argv) {
    return tsl::run(argc, argv);
}
