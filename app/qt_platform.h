#pragma once

#include <QWidget>

#include "platform/platform.h"
#include "platform/text_files.h"

namespace tsl {

// The desktop services on Qt.
class QtPlatform : public Platform {
  public:
    // Qt's own words (file dialogs and their questions, standard buttons), numbers and
    // dates in Russian, whatever the system locale. Once per application, before the
    // first window: the translation lives as long as the application does.
    static void installRussian();

    void setMainWindow(QWidget* window) { mainWindow_ = window; }
    QWidget* mainWindow() const { return mainWindow_; }

    Answer messageBox(const MessageBoxRequest& request) override;
    std::optional<std::string> openFileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> saveFileDialog(const FileDialogRequest& request) override;
    void showModal(ModalDialog& dialog) override;
    void setMainPointer(Pointer pointer) override;
    std::string programFolder() override;
    std::string currentFolder() override;
    std::optional<Picture> loadBitmap(const std::string& path) override;
    TextFiles& files() override { return files_; }

  private:
    QWidget* mainWindow_ = nullptr;
    DiskTextFiles files_;
    bool hourglass_ = false;
};

// The Qt text of a platform text: our line breaks are a lone CR.
QString toQt(const std::string& text);
std::string fromQt(const QString& text);

}  // namespace tsl
