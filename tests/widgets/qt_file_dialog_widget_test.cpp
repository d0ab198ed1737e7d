#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "app/qt_platform.h"
#include "modal_driver.h"

namespace tsl {
namespace {

// Every word the dialog itself shows or gives as a tooltip, without the names of
// files and folders, which are the user's own.
QStringList toolkitWords(QWidget* dialog) {
    QStringList words;
    for (QLabel* label : dialog->findChildren<QLabel*>()) words << label->text();
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
        words << button->text() << button->toolTip();
    }
    for (QHeaderView* header : dialog->findChildren<QHeaderView*>()) {
        QAbstractItemModel* model = header->model();
        if (model == nullptr) continue;
        const int count =
            header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
        for (int section = 0; section < count; ++section) {
            if (header->isSectionHidden(section)) continue;
            words << model->headerData(section, header->orientation()).toString();
        }
    }
    words.removeAll(QString());
    return words;
}

QStringList withLatinLetters(const QStringList& words) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QStringList found;
    for (const QString& word : words) {
        if (word.contains(latin)) found << word;
    }
    return found;
}

FileDialogRequest fontRequest(const QString& folder, const std::string& fileName = {}) {
    return {"Сохранить знакогенератор",
            {{"Исходный текст (*.asm)", "*.asm"}, {"Все файлы (*.*)", "*.*"}},
            fromQt(folder),
            fileName};
}

QString labelText(QWidget* dialog, const char* name) {
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text().remove(QLatin1Char('&')) : QString();
}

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
        for (QAbstractButton* button : buttons->buttons()) {
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole) {
                accept = button->text().remove(QLatin1Char('&'));
            }
        }
        dialog->reject();
    });
    const FileDialogRequest request = fontRequest(folder.path());
    const auto chosen =
        c.save ? platform.saveFileDialog(request) : platform.openFileDialog(request);
    EXPECT_EQ(chosen, std::nullopt);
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
                             return std::string(info.param.save ? "Save" : "Open");
                         });

TEST(SaveDialog, AsksInRussianBeforeReplacingAFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString existing = QDir(folder.path()).filePath(QStringLiteral("font.asm"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QtPlatform platform;
    QString question;
    QStringList answers;
    whenModalShows([&](QWidget* dialog) {
        whenModalShows([&](QWidget* box) {
            if (auto* message = qobject_cast<QMessageBox*>(box)) question = message->text();
            for (QAbstractButton* button : visibleButtons(box)) {
                answers << button->text().remove(QLatin1Char('&'));
            }
            answers.sort();
            QAbstractButton* yes = buttonLabelled(box, QStringLiteral("Да"));
            ASSERT_NE(yes, nullptr);
            QTest::mouseClick(yes, Qt::LeftButton);
        });
        auto* buttons = dialog->findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Save), Qt::LeftButton);
    });
    const auto chosen = platform.saveFileDialog(fontRequest(folder.path(), "font.asm"));
    EXPECT_EQ(chosen, fromQt(QDir::toNativeSeparators(existing)));
    EXPECT_EQ(question.toStdString(), "font.asm уже существует.\nЗаменить его?");
    EXPECT_EQ(answers.join(QLatin1String(" | ")).toStdString(), "Да | Нет");
}

}  // namespace
}  // namespace tsl
