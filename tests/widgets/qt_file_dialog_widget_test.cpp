/*
 * Opens the file dialogs of QtPlatform and inspects them from inside while they are modal: their
 * language, list columns, filters and the question before replacing a file. A dialog call blocks
 * until the dialog closes, so each test first registers a handler with whenModalShows, then makes
 * the call, and compares afterwards what the handler stored in captured locals. The handler also
 * has to close the dialog, or the call would not return. Child widgets are found by the object
 * names that Qt's own file dialog gives them, which a native dialog would not offer.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <map>

#include "app/qt_platform.h"
#include "modal_driver.h"

namespace tsl {
namespace {

// Every word the dialog itself shows or gives as a tooltip, without the names of
// files and folders, which are the user's own.
QStringList toolkitWords(QWidget* dialog) {
    // Collects the texts of labels, the texts and tooltips of buttons, and the titles of header
    // sections. Item data of the views is left out, because that is where file names appear.
    QStringList words;
    for (QLabel* label : dialog->findChildren<QLabel*>()) words << label->text();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        words << button->text() << button->toolTip();
    }
    for (QHeaderView* header : dialog->findChildren<QHeaderView*>()) {
        QAbstractItemModel* model = header->model();
        // A header view without a model has no sections to name.
        if (model == nullptr) continue;
        // A horizontal header has one section per column and a vertical one has one per row.
        const int count =
            header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
        for (int section = 0; section < count; ++section) {
            // The user cannot see a hidden section, so its title does not count.
            if (header->isSectionHidden(section)) continue;
            words << model->headerData(section, header->orientation()).toString();
        }
    }
    // Qt treats a null string as equal to an empty one, so this drops all empty entries, such as
    // the text of a button that shows only an icon.
    words.removeAll(QString());
    return words;
}

// Picks out the words that hold at least one Latin letter, the sign of a text left untranslated.
// Digits and punctuation pass, and so does a Cyrillic unit such as the one in "2,00 кБ".
QStringList withLatinLetters(const QStringList& words) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QStringList found;
    for (const QString& word : words) {
        if (word.contains(latin)) found << word;
    }
    return found;
}

FileDialogRequest fontRequest(const QString& folder, const std::string& fileName = {}) {
    // The fields are, in order, the title, the filters as pairs of caption and pattern, the
    // starting folder and the suggested file name. An empty name suggests none.
    return {"Сохранить знакогенератор",
            {{"Исходный текст (*.asm)", "*.asm"}, {"Все файлы (*.*)", "*.*"}},
            fromQt(folder),
            fileName};
}

QString labelText(QWidget* dialog, const char* name) {
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    // The ampersand marks a keyboard shortcut and is not part of the visible wording, so "&Файл"
    // would read as "Файл". A label that is not found gives an empty string, which then fails the
    // comparison in the test.
    return label != nullptr ? label->text().remove(QLatin1Char('&')) : QString();
}

// Which dialog to open and the wording expected on its accepting button.
struct DialogCase {
    bool save;
    QString accept;
};

class FileDialogWords : public ::testing::TestWithParam<DialogCase> {};

TEST_P(FileDialogWords, AreRussian) {
    const DialogCase& c = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtPlatform platform;
    // The handler fills these while the dialog is open. The dialog's widgets are read there and
    // not after the call has returned.
    QStringList words;
    QStringList labels;
    QString accept;
    whenModalShows([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        words = toolkitWords(dialog);
        labels << labelText(dialog, "lookInLabel") << labelText(dialog, "fileNameLabel")
               << labelText(dialog, "fileTypeLabel");
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        // The button is found by its role, because its wording is what the test is about.
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                accept = shownText(button);
            }
        }
        // Rejecting ends the blocking call, which must then report that no file was chosen.
        dialog->reject();
    });
    const FileDialogRequest request = fontRequest(folder.path());
    const auto chosen =
        c.save ? platform.saveFileDialog(request) : platform.openFileDialog(request);
    EXPECT_EQ(chosen, std::nullopt);
    // Joining the offending words and comparing them with an empty text makes a failure print
    // exactly which words are wrong.
    EXPECT_EQ(withLatinLetters(words).join(QLatin1String(" | ")).toStdString(), "")
        << "all: " << words.join(QLatin1String(" | ")).toStdString();
    EXPECT_EQ(labels.join(QLatin1String(" | ")).toStdString(),
              "Перейти к: | Имя файла: | Типы файлов:");
    EXPECT_EQ(accept.toStdString(), c.accept.toStdString());
}

INSTANTIATE_TEST_SUITE_P(OpenAndSave, FileDialogWords,
                         ::testing::Values(DialogCase{false, QStringLiteral("Открыть")},
                                           DialogCase{true, QStringLiteral("Сохранить")}),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the Russian button text could not serve.
                             return std::string(info.param.save ? "Save" : "Open");
                         });

TEST(SaveDialog, AsksInRussianBeforeReplacingAFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = QDir(folder.path()).filePath(QStringLiteral("font.asm"));
    QFile file(existing);
    // Opening for writing is enough to create the file; its content does not matter, only that the
    // name is taken.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QtPlatform platform;
    QString question;
    QStringList answers;
    whenModalShows([&](QWidget* dialog) {
        // The inner handler must be registered before Save is clicked. That click opens the
        // question in an event loop of its own and does not return until the box is closed.
        whenModalShows([&](QWidget* box) {
            if (auto* message = qobject_cast<QMessageBox*>(box)) question = message->text();
            for (QAbstractButton* button : visibleButtons(box)) {
                answers << shownText(button);
            }
            // The order of buttons in a box depends on the platform's style, so the texts are
            // sorted before they are compared.
            answers.sort();
            QAbstractButton* yes = buttonLabelled(box, QStringLiteral("Да"));
            ASSERT_NE(yes, nullptr);
            // Agreeing closes the question and lets the save dialog finish with the existing name.
            QTest::mouseClick(yes, Qt::LeftButton);
        });
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    const auto chosen = platform.saveFileDialog(fontRequest(folder.path(), "font.asm"));
    // The platform returns the path with the separators of the system, while QDir::filePath builds
    // it with forward slashes.
    EXPECT_EQ(chosen, fromQt(QDir::toNativeSeparators(existing)));
    EXPECT_EQ(question.toStdString(), "font.asm уже существует.\nЗаменить его?");
    EXPECT_EQ(answers.join(QLatin1String(" | ")).toStdString(), "Да | Нет");
}

// Creates a file of exactly the given length; the QFile destructor closes it. The function returns
// void because the ASSERT macros can be used only in such functions.
void writeFile(const QString& path, qint64 bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
}

// What the detail view shows in its size, type and date columns, by file name.
std::map<QString, QStringList> detailColumns(QFileDialog* dialog) {
    std::map<QString, QStringList> rows;
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    // An empty map makes the caller fail on its first expected name.
    if (view == nullptr) return rows;
    QAbstractItemModel* model = view->model();
    // The folder is read in the background.
    (void)QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) >= 8; }, 3000);
    // The wait ends at eight rows, the seven files and one folder made by the caller, or after
    // three seconds. Whatever is listed by then is read, so an entry that is still absent shows up
    // as a zero count in the caller.
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QString name = model->index(row, 0, view->rootIndex()).data().toString();
        // Column 0 is the name and serves as the key, so the lists hold size, type and date at
        // positions 0, 1 and 2.
        for (int column = 1; column <= 3; ++column) {
            rows[name] << model->index(row, column, view->rootIndex()).data().toString();
        }
    }
    return rows;
}

TEST(FileDialog, ListsSizesTypesAndDatesInRussian) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QDir dir(folder.path());
    ASSERT_TRUE(dir.mkdir(QStringLiteral("sub")));
    // The sizes cover the Russian plural forms. 1, 3 and 5 need three different rules; 12 and 111
    // follow the rule for the teens despite ending in 2 and 1, while 22 goes with 3. 2048 bytes is
    // the step to a larger unit, with a decimal comma.
    const std::map<QString, qint64> sizes = {{"b1.asm", 1},   {"b3.asm", 3},   {"b5.asm", 5},
                                             {"b12.asm", 12}, {"b22.asm", 22}, {"b111.asm", 111},
                                             {"k2.asm", 2048}};
    for (const auto& [name, bytes] : sizes) writeFile(dir.filePath(name), bytes);
    QtPlatform platform;
    std::map<QString, QStringList> rows;
    whenModalShows([&](QWidget* window) {
        auto* dialog = qobject_cast<QFileDialog*>(window);
        ASSERT_NE(dialog, nullptr);
        rows = detailColumns(dialog);
        dialog->reject();
    });
    platform.openFileDialog(fontRequest(folder.path()));

    const std::map<QString, QString> sizeTexts = {{"b1.asm", "1 байт"},    {"b3.asm", "3 байта"},
                                                  {"b5.asm", "5 байт"},    {"b12.asm", "12 байт"},
                                                  {"b22.asm", "22 байта"}, {"b111.asm", "111 байт"},
                                                  {"k2.asm", "2,00 кБ"}};
    for (const auto& [name, size] : sizeTexts) {
        // The count is asserted before the lookup, because operator[] would quietly add an empty
        // entry for a name that was not listed.
        ASSERT_EQ(rows.count(name), 1u) << name.toStdString();
        EXPECT_EQ(rows[name].value(0).toStdString(), size.toStdString()) << name.toStdString();
    }
    ASSERT_EQ(rows.count(QStringLiteral("sub")), 1u);
    // A folder shows no size, but its type is still named in Russian.
    EXPECT_EQ(rows[QStringLiteral("sub")].value(0).toStdString(), "");
    EXPECT_EQ(rows[QStringLiteral("sub")].value(1).toStdString(), "Папка");
    // Two digits each for the first two parts, four for the year, then hours and minutes. This
    // checks the shape of the text, not the order of day and month.
    static const QRegularExpression shortDate(
        QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d$"));
    // The loop runs over everything listed, the folder included. value() gives an empty string for
    // a column that was not read, which fails the date pattern instead of reading out of bounds.
    for (const auto& [name, columns] : rows) {
        EXPECT_EQ(withLatinLetters(columns).join(QLatin1String(" | ")).toStdString(), "")
            << name.toStdString();
        EXPECT_TRUE(shortDate.match(columns.value(2)).hasMatch()) << columns.value(2).toStdString();
    }
}

// The date column is wide enough for the whole date and time of every file, in
// both dialogs: the delegate would elide the text of a narrower one.
TEST(FileDialog, ShowsTheWholeDate) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // One short and one longer name, so that the date column is measured beside names of different
    // widths.
    for (const char* name : {"a.asm", "Font08x08v1p.asm"}) {
        writeFile(QDir(folder.path()).filePath(QString::fromLatin1(name)), 1);
    }
    QtPlatform platform;
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        whenModalShows([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            // Besides being found, the view must be visible, since column widths matter only in
            // the detail list that the user sees. The wait is for exactly two rows, the files
            // written above.
            const bool listed = view != nullptr && view->isVisible() && QTest::qWaitFor([&] {
                                    return view->model()->rowCount(view->rootIndex()) == 2;
                                });
            if (!listed) {
                // The dialog is rejected first because FAIL returns from the handler at once, and
                // the blocking call would otherwise never end.
                dialog->reject();
                FAIL() << "the dialog shows no list of two files";
            }
            // The delegate measures text with the font in the option, so the option takes the
            // view's own font to give the width that painting would need.
            QStyleOptionViewItem option;
            option.initFrom(view->viewport());
            option.font = view->font();
            for (int row = 0; row < 2; ++row) {
                const QModelIndex date = view->model()->index(row, 3, view->rootIndex());
                // Ten characters of date, one space and five of time make 16; a shorter text could
                // fit the column without showing the whole date.
                EXPECT_EQ(date.data().toString().size(), 16)
                    << date.data().toString().toStdString();
                // The column must be at least as wide as the delegate asks for in each row.
                EXPECT_GE(view->header()->sectionSize(3),
                          view->itemDelegateForIndex(date)->sizeHint(option, date).width());
            }
            dialog->reject();
        });
        const FileDialogRequest request = fontRequest(folder.path());
        if (save) {
            platform.saveFileDialog(request);
        } else {
            platform.openFileDialog(request);
        }
    }
}

// The names the dialog lists, once its background reading of the folder has listed
// `expected`, or what it lists after a while.
QStringList listedNames(QFileDialog* dialog, const QStringList& expected) {
    auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr) return {};
    QStringList names;
    // Each poll starts from an empty list and reads the view again, so names from an earlier
    // filter or a half-read folder do not pile up. The list is sorted before comparison, so
    // `expected` must be in QString order too, where capitals precede small letters:
    // "Font08x08v1p" before "a.fnt".
    auto read = [&] {
        names.clear();
        QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
            names << model->index(row, 0, view->rootIndex()).data().toString();
        }
        names.sort();
        return names == expected;
    };
    (void)QTest::qWaitFor(read, 3000);
    // After a timeout this holds the last poll's names, so the caller's comparison shows what was
    // really listed.
    return names;
}

// A font saved under the default name has no dot in it: "Все файлы(*.*)" lists it
// with every other file, in both dialogs, and keeps its caption.
TEST(FileDialog, AllFilesListsANameWithoutADot) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const char* name : {"Font08x08v1p", "a.fnt", "b.txt"}) {
        writeFile(QDir(folder.path()).filePath(QString::fromLatin1(name)), 1);
    }
    // Read as a plain wildcard, "*.*" matches only names that contain a dot, and "Font08x08v1p"
    // would be missing from the list.
    const FileDialogRequest request{
        "Загрузить файл знакогенератора",
        {{"Файлы знакогенератора(*.fnt)", "*.fnt"}, {"Все файлы(*.*)", "*.*"}},
        fromQt(folder.path()),
        ""};
    QtPlatform platform;
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "save" : "open");
        QStringList captions;
        QStringList fontFiles;
        QStringList allFiles;
        QString shownFilter;
        whenModalShows([&](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            ASSERT_NE(dialog, nullptr);
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            if (types == nullptr) {
                dialog->reject();
                FAIL() << "the dialog shows no file types";
            }
            for (int n = 0; n < types->count(); ++n) captions << types->itemText(n);
            // The first filter is in force when the dialog opens, so only the .fnt file may be
            // listed.
            fontFiles = listedNames(dialog, {QStringLiteral("a.fnt")});
            // The filter is changed with a key because setting the index from code does not emit
            // the combo's activated signal, as a user's choice does.
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down);
            shownFilter = types->currentText();
            // The same view is read again, now waiting for all three files under the second
            // filter.
            allFiles = listedNames(dialog, {QStringLiteral("Font08x08v1p"), QStringLiteral("a.fnt"),
                                            QStringLiteral("b.txt")});
            dialog->reject();
        });
        if (save) {
            platform.saveFileDialog(request);
        } else {
            platform.openFileDialog(request);
        }
        // The captions already end in their pattern, which must not be added a second time.
        EXPECT_EQ(captions.join(QLatin1String(" | ")).toStdString(),
                  "Файлы знакогенератора(*.fnt) | Все файлы(*.*)");
        EXPECT_EQ(fontFiles.join(QLatin1String(" | ")).toStdString(), "a.fnt");
        EXPECT_EQ(shownFilter.toStdString(), "Все файлы(*.*)");
        EXPECT_EQ(allFiles.join(QLatin1String(" | ")).toStdString(),
                  "Font08x08v1p | a.fnt | b.txt");
    }
}

// Each filter's caption reads as the command gives it, its pattern in parentheses
// after it unless the caption already holds them.
TEST(FileDialog, ShowsTheFiltersCaptions) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The filters differ in how their caption ends. The pattern is added with no space of its own:
    // "Знакогенератор " brings one and becomes "Знакогенератор (*.fnt)", while "Все файлы" becomes
    // "Все файлы(*.*)", the same as the caption that already held its pattern.
    const FileDialogRequest request{"Сохранить знакогенератор как...",
                                    {{"Знакогенератор ", "*.fnt"},
                                     {"Исходный текст (*.asm)", "*.asm"},
                                     {"Все файлы(*.*)", "*.*"},
                                     {"Все файлы", "*.*"}},
                                    fromQt(folder.path()),
                                    "Font08x08v1p"};
    QtPlatform platform;
    QStringList captions;
    whenModalShows([&](QWidget* window) {
        auto* types = window->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        // The null check sits in the loop condition so that the dialog is still rejected when
        // there is no combo; the empty caption list then fails the comparison.
        for (int n = 0; types != nullptr && n < types->count(); ++n) captions << types->itemText(n);
        qobject_cast<QDialog*>(window)->reject();
    });
    platform.saveFileDialog(request);
    EXPECT_EQ(captions.join(QLatin1String(" | ")).toStdString(),
              "Знакогенератор (*.fnt) | Исходный текст (*.asm) | Все файлы(*.*) | Все файлы(*.*)");
}

}  // namespace
}  // namespace tsl
