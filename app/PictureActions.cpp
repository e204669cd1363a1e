/*
 * Turns the picture on show into clipboard data, a single file or a folder of step pictures. Each
 * command pulls what it needs from the source callbacks when it runs, so it works on the heap as
 * it is at that moment. Pixel output goes through one function and the SVG crop through another,
 * and both obey the same stored crop choice, which the step export ignores. Questions, messages
 * and choosers are replaceable callbacks; the folder exports check the target first, ask if
 * needed, and only then build and write the pictures.
 */
#include "PictureActions.h"

#include "app/PictureCrop.h"
#include "app/PlayerPage.h"
#include "app/StepExport.h"
#include "app/WindowMenu.h"
#include "framework/App.h"
#include "framework/Dialog.h"
#include "framework/Menu.h"
#include "heap/PicturePainter.h"
#include "heap/PictureSvg.h"
#include "res/Resources.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMessageBox>
#include <QMimeData>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kSvgMime = QStringLiteral("image/svg+xml");
const char* const kDrawingOnlyKey = "window/pictureOnly";

// A menu item's text as a dialog caption: without the shortcut and the dots.
QString Caption(unsigned id)
{
    // Menu text keeps its shortcut after a tab, so only the part before the first tab is kept.
    QString text = WindowMenu::Text(id).section(u'\t', 0, 0);
    if (text.endsWith(QChar(0x2026)))
        text.chop(1);
    return text;
}

bool IsSvg(const QString& path)
{
    return path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
}

} // namespace

PictureActions::PictureActions(QWidget* owner, Sources sources)
    : m_owner(owner), m_sources(std::move(sources))
{
    // Defaults for the four hooks the commands call without checking; a replacement must be
    // callable too. The hook for finished work has no default, so its callers test it first.
    choosePicture = [this] { return AskForPicture(); };
    chooseFolder = [this] { return AskForFolder(); };
    report = [this](const QString& message) { AfxFeatureMessageBox(message, m_owner); };
    confirm = [this](const QString& question) {
        return QMessageBox::question(m_owner, m_owner->window()->windowTitle(), question) ==
               QMessageBox::Yes;
    };
    // The organization, application and key must match those used when the choice is stored, or it
    // would not be found again at the next start.
    const QSettings settings(QStringLiteral("vorant"), QStringLiteral("vorant"));
    m_drawingOnly = settings.value(kDrawingOnlyKey, false).toBool();
}

// Stores the choice at once rather than at exit, then brings the menu's check mark in line with
// it.
void PictureActions::SetDrawingOnly(bool on)
{
    m_drawingOnly = on;
    QSettings(QStringLiteral("vorant"), QStringLiteral("vorant")).setValue(kDrawingOnlyKey, on);
    ShowDrawingOnly();
}

void PictureActions::ShowDrawingOnly() const
{
    // Does nothing when the owner is not a CDialog or has no window menu yet, so the mark has to
    // be set again once the menu holds the item.
    if (auto* window = qobject_cast<CDialog*>(m_owner)) {
        if (CMenu* menu = window->GetSystemMenu())
            menu->CheckMenuItem(Res::IDM_PICTURE_ONLY, m_drawingOnly);
    }
}

// Size in logical pixels: a shown image of 1200 by 800 pixels at device pixel ratio 2 gives 600 by
// 400.
QSize PictureActions::Interior() const
{
    return m_sources.shown().deviceIndependentSize().toSize();
}

PicturePlacement PictureActions::PlacementAt(double scale) const
{
    return m_sources.placement ? m_sources.placement(scale) : PicturePlacement{scale, {}};
}

// Takes one of three routes: a crop composed from the layout, the shown pixels untouched when the
// scale equals their device pixel ratio, or a fresh composition at another scale.
QImage PictureActions::PictureImage(double scale) const
{
    if (m_drawingOnly) {
        // Nothing drawn (an empty heap): there is nothing to crop to.
        const PictureLayout layout = m_sources.layout();
        if (!layout.Bounds().isNull())
            return PictureCrop::Compose(layout, PlacementAt(scale));
    }
    const QImage shown = m_sources.shown();
    QImage image = shown;
    if (shown.devicePixelRatio() != scale) {
        image = ComposePicture(m_sources.layout(), Interior(), scale);
        // The same frame at that scale, the picture placed in it as the
        // window places it.
        const PicturePlacement at = PlacementAt(scale);
        // The image was just composed with the default placement, so it is painted again only
        // where the window places the picture differently.
        if (at != PicturePlacement{scale, {}})
            ComposeInto(image, m_sources.layout(), at.scale, at.offset);
    }
    // The scale is already in the pixel count; leaving another ratio on the image would make
    // receivers treat it as smaller than it is.
    image.setDevicePixelRatio(1);
    return image;
}

QRect PictureActions::SvgArea() const
{
    return m_drawingOnly ? PictureCrop::LogicalArea(m_sources.layout()) : QRect();
}

void PictureActions::CopyPicture() const
{
    // The clipboard takes ownership of the data object, so it is not deleted here.
    auto* data = new QMimeData;
    data->setImageData(PictureImage(m_sources.shown().devicePixelRatio()));
    data->setData(kSvgMime, PictureSvg(m_sources.layout(), Interior(), {}, SvgArea()));
    QGuiApplication::clipboard()->setMimeData(data);
    if (done)
        done(tr("Рисунок скопирован."));
}

QString PictureActions::WritePicture(const QString& path, double scale) const
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so each early
    // return below leaves an existing file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    // The path alone picks the format; the scale has no effect on an SVG.
    if (IsSvg(path)) {
        if (!WritePictureSvg(file, m_sources.layout(), Interior(), {}, SvgArea()))
            return file.errorString();
    } else {
        QImageWriter writer(&file, "png");
        if (!writer.write(PictureImage(scale)))
            return writer.errorString();
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

void PictureActions::SavePicture() const
{
    const PictureChoice choice = choosePicture();
    if (choice.path.isEmpty())
        return;
    if (const QString error = WritePicture(choice.path, choice.scale); !error.isEmpty())
        report(tr("Не удалось сохранить файл %1: %2").arg(QDir::toNativeSeparators(choice.path), error));
    else if (done)
        done(tr("Сохранено: %1").arg(QDir::toNativeSeparators(choice.path)));
}

void PictureActions::SaveSteps() const
{
    SaveExport({QStringLiteral("png"), QStringLiteral("svg")}, Res::IDM_SAVE_STEPS);
}

void PictureActions::SaveWebPage() const
{
    const QString folder =
        SaveExport({QStringLiteral("png"), QStringLiteral("svg"), QStringLiteral("html")},
                   Res::IDM_SAVE_WEB);
    if (!folder.isEmpty() && done)
        done(tr("Сохранено: %1")
                 .arg(QDir::toNativeSeparators(QDir(folder).filePath(PlayerPage::kFileName))));
}

// Returns the folder only when the export went through; cancelling, declining and a reported
// failure all give an empty string, which tells the caller not to announce anything.
QString PictureActions::SaveExport(const QStringList& formats, unsigned command) const
{
    // The folder chooser takes no arguments, so the command that captions its dialog is handed
    // over through this member and must be set before the call.
    m_asking = command;
    const QString folder = chooseFolder();
    if (folder.isEmpty())
        return {};
    PageOptions options;
    options.formats = formats;
    options.interior = Interior();
    // The folder's own files first: an earlier export there is replaced only
    // when the user agrees; anything else in the way is reported and nothing
    // is asked. Files that are no export's stay, and need no question.
    const ExportOutcome plain = CheckExportDir(folder, false);
    if (plain.exitCode != 0) {
        // These two problems may be an earlier export that can be replaced, so they lead to a
        // second check with replacing allowed. Any other problem ends here.
        if (plain.problem != ExportProblem::NotEmpty && plain.problem != ExportProblem::Interrupted) {
            Report(folder, plain);
            return {};
        }
        const ExportOutcome own = CheckExportDir(folder, true);
        if (own.exitCode != 0) {
            Report(folder, own);
            return {};
        }
        if (!own.earlier.isEmpty() && !confirm(Question(folder, own)))
            return {};
        options.force = true;
    }
    // The pictures are built only after the folder is settled, so a cancelled command does not run
    // the operation.
    const OperationPictures pictures = m_sources.steps();
    const ExportOutcome outcome = WriteStepPictures(pictures, folder, options);
    // A refused operation still gets its page; only a failed write is reported.
    if (outcome.exitCode != 0 && !(outcome.exitCode == 1 && pictures.Refused() &&
                                   outcome.message.endsWith(pictures.steps.front().sentence))) {
        Report(folder, outcome);
        return {};
    }
    return folder;
}

QString PictureActions::Question(const QString& folder, const ExportOutcome& own)
{
    // The files named, the page, the table of costs and the player first; a long list of
    // pictures by its first and last.
    QStringList pictures = own.earlier;
    // Each name is taken out of the list only if the one before it was found. Without a page, a
    // costs.csv would stay in the list and be named with the pictures.
    const bool page = pictures.removeOne(QStringLiteral("index.html"));
    const bool table = page && pictures.removeOne(QStringLiteral("costs.csv"));
    const bool player = table && pictures.removeOne(PlayerPage::kFileName);
    pictures.sort();
    // Up to four names are listed in full; with five or more, only the first and last in sorted
    // order and the total appear.
    QString named = pictures.size() <= 4
                        ? pictures.join(QStringLiteral(", "))
                        : tr("%1 … %2, всего %3")
                              .arg(pictures.constFirst(), pictures.constLast())
                              .arg(pictures.size());
    const QString shown = QDir::toNativeSeparators(folder);
    if (!page)
        return tr("В папке %1 — рисунки прерванного сохранения шагов: %2. Заменить их? "
                  "Другие файлы папки останутся как есть.")
            .arg(shown, named);
    if (pictures.isEmpty())
        return tr("В папке %1 — страница index.html прежнего сохранения шагов. Заменить её? "
                  "Другие файлы папки останутся как есть.")
            .arg(shown);
    if (player)
        return tr("В папке %1 — прежнее сохранение шагов: страница index.html, таблица costs.csv, "
                  "веб-страница player.html и рисунки %2. Заменить их? Другие файлы папки останутся "
                  "как есть.")
            .arg(shown, named);
    if (table)
        return tr("В папке %1 — прежнее сохранение шагов: страница index.html, таблица costs.csv и "
                  "рисунки %2. Заменить их? Другие файлы папки останутся как есть.")
            .arg(shown, named);
    return tr("В папке %1 — прежнее сохранение шагов: страница index.html и рисунки %2. "
              "Заменить их? Другие файлы папки останутся как есть.")
        .arg(shown, named);
}

void PictureActions::Report(const QString& folder, const ExportOutcome& outcome) const
{
    const QString shown = QDir::toNativeSeparators(folder);
    switch (outcome.problem) {
    case ExportProblem::ForeignPage:
        report(tr("Шаги не сохранены: в папке %1 есть страница index.html, которую записала не "
                  "эта программа. Выберите другую папку.")
                   .arg(shown));
        return;
    case ExportProblem::ForeignFile:
        report(tr("Шаги не сохранены: в папке %1 есть файл %2, который не из прежнего сохранения "
                  "шагов. Выберите другую папку или уберите этот файл.")
                   .arg(shown, outcome.file));
        return;
    case ExportProblem::Busy:
        report(tr("Шаги не сохранены: в папку %1 сейчас сохраняет шаги другое окно или программа. "
                  "Попробуйте ещё раз, когда сохранение закончится.")
                   .arg(shown));
        return;
    default:
        break;
    }
    QString reason = outcome.message;
    // Cuts through the first space: "vorant: player.html: reason" becomes "player.html: reason".
    // Without a space, indexOf gives -1 and nothing is removed.
    reason.remove(0, reason.indexOf(u' ') + 1); // the program's name
    report(tr("Не удалось сохранить шаги в папку %1: %2").arg(shown, reason));
}

PictureActions::PictureChoice PictureActions::AskForPicture() const
{
    const QString png = tr("Рисунок PNG (*.png)");
    const QString png2x = tr("Рисунок PNG, вдвое крупнее (*.png)");
    const QString svg = tr("Рисунок SVG (*.svg)");
    const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation)
        + QStringLiteral("/heap.png");
    QString filter = png;
    QString path = QFileDialog::getSaveFileName(m_owner, Caption(Res::IDM_SAVE_PICTURE), start,
                                                png + QStringLiteral(";;") + png2x
                                                    + QStringLiteral(";;") + svg,
                                                &filter);
    if (path.isEmpty())
        return {};
    // A name typed without an extension gets one from the chosen filter, so "heap" under the SVG
    // filter becomes "heap.svg". A typed extension is kept, whatever the filter.
    if (QFileInfo(path).suffix().isEmpty())
        path += filter == svg ? QStringLiteral(".svg") : QStringLiteral(".png");
    return {path, filter == png2x ? 2.0 : 1.0};
}

QString PictureActions::AskForFolder() const
{
    // Returns an empty string when cancelled, which the export takes as a request to stop.
    return QFileDialog::getExistingDirectory(
        m_owner, Caption(m_asking != 0 ? m_asking : Res::IDM_SAVE_STEPS),
        QStandardPaths::writableLocation(QStandardPaths::PicturesLocation));
}
