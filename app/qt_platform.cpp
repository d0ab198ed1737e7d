#include "app/qt_platform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QImage>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTranslator>
#include <QTreeView>

namespace tsl {

// The CR LF pair is replaced before the lone CR; the other way round each pair would become two
// line breaks. "a\r\nb\rc" gives "a\nb\nc".
QString toQt(const std::string& text) {
    QString result = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    result.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return result;
}

// The result is UTF-8. Line breaks stay as Qt has them and are not turned back into CR.
std::string fromQt(const QString& text) {
    return text.toStdString();
}

namespace {

// A box that only its buttons can answer, unless it has a Cancel button, which
// Escape and the close box then press.
class AnswerBox : public QMessageBox {
  public:
    explicit AnswerBox(QWidget* parent, bool dismissable)
        : QMessageBox(parent), dismissable_(dismissable) {}

  protected:
    // Escape is accepted here without reaching QMessageBox, so the key is used up and the box
    // stays open.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Escape && !dismissable_) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        // clickedButton() is null until a button has been pressed, so a close before the answer is
        // refused while one that follows the answer goes through.
        if (!dismissable_ && clickedButton() == nullptr) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

  private:
    bool dismissable_;
};

QString inParentheses(const QString& text) {
    return QLatin1Char('(') + text + QLatin1Char(')');
}

// The pattern the toolkit is to match: its "*.*" asks for a dot in the name, where
// the desktop's convention, and the caption "Все файлы(*.*)", mean every file.
QString matchedPattern(const QString& pattern) {
    return pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern;
}

// The caption the user reads, then the pattern matched in parentheses of its own,
// which the dialog hides (HideNameFilterDetails shows what precedes them).
QString nameFilter(const FileFilter& filter) {
    QString caption = toQt(filter.description);
    const QString pattern = toQt(filter.pattern);
    if (!caption.contains(inParentheses(pattern))) caption += inParentheses(pattern);
    return caption + inParentheses(matchedPattern(pattern));
}

// "1 байт", "2 байта", "5 байт": the toolkit's own word does not agree with the number.
QString byteCountText(qint64 bytes) {
    const qint64 lastTwo = bytes % 100;
    const qint64 last = bytes % 10;
    // The endings 2 to 4 take the second form, except 12 to 14: 22 and 103 give "байта", 12 and
    // 112 give "байт", as do 1, 5 and 11.
    const bool paucal = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    return QString::number(bytes) + (paucal ? QStringLiteral(" байта") : QStringLiteral(" байт"));
}

// The file list's size, type and date columns in Russian. The toolkit writes sizes and
// dates in the system's locale, whatever the program's, and its Russian translation
// has no word for a folder or a drive.
class RussianFileColumns : public QIdentityProxyModel {
  public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (role == Qt::DisplayRole && files != nullptr) {
            // The file system model understands its own indexes alone, so the proxy's index is
            // mapped before any question about the file.
            const QModelIndex source = mapToSource(index);
            switch (index.column()) {
                case SizeColumn:
                    return files->isDir(source) ? QString() : sizeText(files->size(source));
                case TypeColumn:
                    // A drive's root is a folder too, so it is tested first. An ordinary file
                    // leaves the switch and keeps the toolkit's type text.
                    if (files->fileInfo(source).isRoot()) return QStringLiteral("Диск");
                    if (files->isDir(source)) return QStringLiteral("Папка");
                    break;
                case DateColumn: return dateText(files->lastModified(source));
            }
        }
        return QIdentityProxyModel::data(index, role);
    }

    // The column numbers are those of QFileSystemModel, where column 0 is the name; that column
    // passes through unchanged.
    enum { SizeColumn = 1, TypeColumn = 2, DateColumn = 3 };

    // Also used by fitDateColumn, so the measured text has the same format as the shown one.
    static QString dateText(const QDateTime& time) {
        return QLocale().toString(time, QLocale::ShortFormat);
    }

  private:
    static QString sizeText(qint64 bytes) {
        // Below 1024 the exact count is written, so 1023 gives "1023 байта". From 1024 on the size
        // is in units of 1024 with two decimals: 1536 bytes count as 1.50 units.
        if (bytes < 1024) return byteCountText(bytes);
        return QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
    }
};

// The column the toolkit gives the dates is too narrow for a whole Russian date
// and time. Every date has the same digits' places: a date written with the
// font's widest digit in each is the widest one.
void fitDateColumn(QFileDialog& dialog) {
    // The list is found by the object name Qt gives it inside its own dialog. If there is no such
    // child, the column keeps its width.
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (view == nullptr) return;
    QStyleOptionViewItem option;
    option.initFrom(view->viewport());
    option.font = view->font();
    option.fontMetrics = QFontMetrics(option.font);
    option.features = QStyleOptionViewItem::HasDisplay;
    QChar widest = QLatin1Char('0');
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (option.fontMetrics.horizontalAdvance(QLatin1Char(digit)) >
            option.fontMetrics.horizontalAdvance(widest))
            widest = QLatin1Char(digit);
    }
    // A day, month, hour and minute of 10 fill two places each, even in a format that drops
    // leading zeros. The digits are then replaced by the widest one, so the text is for measuring
    // and need not be a real date.
    option.text = RussianFileColumns::dateText(QDateTime(QDate(2000, 10, 10), QTime(10, 10)));
    for (QChar& c : option.text) {
        if (c.isDigit()) c = widest;
    }
    // The style computes the width, so its item margins are counted along with the text.
    const int needed =
        view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), view).width();
    QHeaderView* header = view->header();
    // The column is widened when too narrow and never made narrower.
    if (header->sectionSize(RussianFileColumns::DateColumn) < needed)
        header->resizeSection(RussianFileColumns::DateColumn, needed);
}

std::optional<std::string> runFileDialog(QWidget* parent, const FileDialogRequest& request,
                                         bool save) {
    QFileDialog dialog(parent, toQt(request.title), toQt(request.initialFolder));
    // Qt's own dialog follows the program's translation; a native one would not.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    dialog.setProxyModel(new RussianFileColumns(&dialog));
    fitDateColumn(dialog);
    QStringList filters;
    for (const FileFilter& filter : request.filters) filters << nameFilter(filter);
    dialog.setNameFilters(filters);
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (!request.fileName.empty()) dialog.selectFile(toQt(request.fileName));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return fromQt(QDir::toNativeSeparators(chosen.first()));
}

}  // namespace

void QtPlatform::installRussian() {
    // The file kinds of the file dialog's type column follow the program's locale, and
    // so does every number or date the toolkit writes in it rather than the system's.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A translation that fails to load is not an error: the toolkit keeps its built-in words,
    // while numbers and dates are still Russian through the default locale.
    if (translator->load(QStringLiteral("qtbase_ru"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}

Answer QtPlatform::messageBox(const MessageBoxRequest& request) {
    beforeModal();
    const bool dismissable = request.buttons != Buttons::YesNo;
    AnswerBox box(mainWindow_, dismissable);
    box.setObjectName(QStringLiteral("MessageBox"));
    box.setWindowTitle(request.title.empty() ? QString::fromUtf8(kProgramTitle)
                                             : toQt(request.title));
    box.setText(toQt(request.text));
    switch (request.icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
    }
    QPushButton* first = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* ok = nullptr;
    switch (request.buttons) {
        case Buttons::Ok:
            ok = box.addButton(QStringLiteral("ОК"), QMessageBox::AcceptRole);
            first = ok;
            box.setEscapeButton(ok);
            break;
        case Buttons::YesNo:
            yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
            first = yes;
            box.setWindowFlag(Qt::WindowCloseButtonHint, false);
            break;
        case Buttons::YesNoCancel:
            yes = box.addButton(QStringLiteral("Да"), QMessageBox::YesRole);
            no = box.addButton(QStringLiteral("Нет"), QMessageBox::NoRole);
            cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
            first = yes;
            box.setEscapeButton(cancel);
            break;
    }
    if (yes) yes->setObjectName(QStringLiteral("Yes"));
    if (no) no->setObjectName(QStringLiteral("No"));
    if (cancel) cancel->setObjectName(QStringLiteral("Cancel"));
    if (ok) ok->setObjectName(QStringLiteral("Ok"));
    box.setDefaultButton(first);
    // The box shows the arrow even while a command shows the hourglass.
    if (hourglass_) QApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (hourglass_) QApplication::restoreOverrideCursor();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes && yes) return Answer::Yes;
    if (clicked == no && no) return Answer::No;
    if (clicked == ok && ok) return Answer::Ok;
    if (request.buttons == Buttons::Ok) return Answer::Ok;
    return Answer::Cancel;
}

std::optional<std::string> QtPlatform::openFileDialog(const FileDialogRequest& request) {
    beforeModal();
    return runFileDialog(mainWindow_, request, false);
}

std::optional<std::string> QtPlatform::saveFileDialog(const FileDialogRequest& request) {
    beforeModal();
    return runFileDialog(mainWindow_, request, true);
}

void QtPlatform::setMainPointer(Pointer pointer) {
    const bool wantHourglass = pointer == Pointer::Hourglass;
    // Requests are not counted. A repeated Hourglass must not push a second cursor, since the
    // single restore that follows would leave one on the stack.
    if (wantHourglass == hourglass_) return;
    hourglass_ = wantHourglass;
    if (hourglass_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

std::string QtPlatform::programFolder() {
    return fromQt(QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
}

std::string QtPlatform::currentFolder() {
    return fromQt(QDir::toNativeSeparators(QDir::currentPath()));
}

// Only the BMP format is tried, whatever the file's extension. Pixels are stored row by row from
// the top, so (x, y) is at y * width + x, each as 0xRRGGBB with the alpha byte masked off: opaque
// red 0xFFFF0000 becomes 0xFF0000.
std::optional<Picture> QtPlatform::loadBitmap(const std::string& path) {
    QImage image;
    if (!image.load(toQt(path), "BMP")) return std::nullopt;
    image = image.convertToFormat(QImage::Format_RGB32);
    Picture picture;
    picture.width = image.width();
    picture.height = image.height();
    // The cast comes before the multiplication, so the product is computed in size_t and not in
    // int.
    picture.pixels.reserve(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            picture.pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
    }
    return picture;
}

}  // namespace tsl
