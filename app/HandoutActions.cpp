/*
 * Prints step pictures or saves them as a PDF, fetching the pictures and a size through callbacks
 * when the action runs. Dialogs and error messages go through function members that the
 * constructor points at the real windows. A cancelled dialog ends the action silently; a failure
 * goes to report, a success to done if that is set.
 */
#include "HandoutActions.h"

#include "app/HandoutPdf.h"
#include "app/WindowMenu.h"
#include "framework/App.h"
#include "res/Resources.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>

namespace
{

// A menu item's text as a dialog caption: without the shortcut and the dots.
QString Caption(unsigned id)
{
    // "Save…\tCtrl+S" gives "Save": the tab ends the text, then the single character U+2026 goes;
    // three plain dots would stay.
    QString text = WindowMenu::Text(id).section(u'\t', 0, 0);
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}

} // namespace

HandoutActions::HandoutActions(QWidget* owner, std::function<OperationPictures()> steps,
                               std::function<QSize()> interior)
    : m_owner(owner), m_steps(std::move(steps)), m_interior(std::move(interior))
{
    // These capture this, so a copy of the object would still call into the original.
    askPrinter = [this](QPrinter& printer) { return AskForPrinter(printer); };
    choosePdf = [this] { return AskForPdf(); };
    report = [this](const QString& message) { AfxFeatureMessageBox(message, m_owner); };
}

bool HandoutActions::PrintOn(QPrinter& printer, const OperationPictures& pictures) const
{
    return PaintHandout(printer, pictures, {m_interior(), std::nullopt});
}

void HandoutActions::Print() const
{
    // Fetched once, so the document name, page setup and painting all use the same pictures.
    const OperationPictures pictures = m_steps();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(pictures.heading);
    SetHandoutPage(printer, pictures, m_interior());
    if (!askPrinter(printer))
        return;
    if (!PrintOn(printer, pictures)) {
        report(tr("Не удалось напечатать шаги: принтер не принял страницу."));
        return;
    }
    if (done)
        done(tr("Шаги отправлены на печать."));
}

void HandoutActions::SavePdf() const
{
    const QString path = choosePdf();
    if (path.isEmpty())
        return;
    const QByteArray bytes = HandoutPdf(m_steps(), {m_interior(), std::nullopt});
    QSaveFile file(path);
    QString error;
    // Empty bytes count as a failed drawing, and the file is then never opened. QSaveFile replaces
    // an existing file only in commit, so a failure before that leaves the old one intact.
    if (bytes.isEmpty())
        error = tr("PDF не удалось нарисовать");
    else if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() ||
             !file.commit())
        error = file.errorString();
    if (!error.isEmpty())
        report(tr("Не удалось сохранить файл %1: %2").arg(QDir::toNativeSeparators(path), error));
    else if (done)
        done(tr("Сохранено: %1").arg(QDir::toNativeSeparators(path)));
}

bool HandoutActions::AskForPrinter(QPrinter& printer) const
{
    QPrintDialog dialog(&printer, m_owner);
    dialog.setWindowTitle(Caption(Res::IDM_PRINT));
    return dialog.exec() == QDialog::Accepted;
}

QString HandoutActions::AskForPdf() const
{
    const QString filter = tr("Документ PDF (*.pdf)");
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) +
                          QStringLiteral("/handout.pdf");
    QString path = QFileDialog::getSaveFileName(m_owner, Caption(Res::IDM_SAVE_PDF), start, filter);
    // "steps" becomes "steps.pdf", while "steps.v2" keeps its name because "v2" counts as a
    // suffix.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += QStringLiteral(".pdf");
    return path;
}
