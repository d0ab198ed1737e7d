#include "fontfile/recognition_report.h"

#include "fontfile/recognizer.h"

namespace tsl {

namespace {

// "      знаки         - да": the words are padded to line their dashes up in
// the proportional font of the box, not in columns.
std::string charsetLine(const char* word, int blanks, bool found) {
    // The padding follows drawn widths, not letter counts: "знаки" and "цифры" both have five
    // letters but are given 9 and 7 blanks.
    return std::string(6, ' ') + word + std::string(blanks, ' ') + "- " + (found ? "да" : "нет");
}

}  // namespace

std::string recognitionReport(const Recognition& recognition) {
    const CharsetFlags& flags = recognition.flags;
    const std::string lines[] = {
        "Детектирован шрифт:",
        "",
        "- формат:     " + (" " + std::to_string(recognition.format.width)) + "  x " +
            (" " + std::to_string(recognition.format.height)),
        "- развертка:  " + std::string(scanNames(recognition.scan).report),
        std::string("- вид:             ") + (recognition.positive ? "позитив" : "негатив"),
        "- набор символов:  ",
        charsetLine("знаки", 9, flags.signs),
        charsetLine("цифры", 7, flags.digits),
        charsetLine("латиница", 3, flags.latin),
        charsetLine("кириллица", 1, flags.cyrillicInPlace || flags.cyrillicAtStart),
        "",
    };
    std::string report;
    for (const std::string& line : lines) report += line + "\r";
    return report;
}

}  // namespace tsl
