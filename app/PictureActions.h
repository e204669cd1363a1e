#pragma once

#include "framework/Dc.h"
#include "heap/PictureLayout.h"
#include "heap/StepPictures.h"

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;
struct ExportOutcome;

// The window menu's picture commands: copy the picture, save it as PNG or
// SVG, save every step of an operation as a handout (see StepExport.h).
//
// The pixels copied and saved at 1x are the frame's interior exactly as
// shown; the SVG and the 2x PNG are drawn from the layout of the picture
// shown, so they show the same picture (the PNG placed as the window places
// it, magnified where the window magnifies it; the SVG at the picture's own
// size, which a vector picture scales freely). Nothing here changes the window.
//
// "Только рисунок" (the window menu's checkable item, off at first and
// remembered in the settings under "window/pictureOnly") crops what is copied
// and saved to the drawing with a margin (PictureCrop): the same pixels at the
// same scale, placement and magnification, the SVG the same area. Off, the
// whole frame as above. The exported steps are always whole frames.
class PictureActions {
    Q_DECLARE_TR_FUNCTIONS(PictureActions)

public:
    // Where the pictures come from, read at the moment of each command.
    struct Sources {
        std::function<QImage()> shown;             // the frame's interior as shown
        std::function<PictureLayout()> layout;     // the layout of the picture shown
        std::function<OperationPictures()> steps;  // the operation's pictures, on a copy
        // Where the window places the picture at a scale (a magnified
        // picture); empty: as composed, at that scale and no offset.
        std::function<PicturePlacement(double scale)> placement = {};
    };

    // What the save dialog answered: an empty path when cancelled.
    struct PictureChoice {
        QString path;
        double scale = 1;
    };

    PictureActions(QWidget* owner, Sources sources);

    // "Копировать рисунок": the clipboard gets the picture as an image and its
    // SVG document as image/svg+xml.
    void CopyPicture() const;
    // "Сохранить рисунок…": asks for a file (choosePicture), writes it.
    void SavePicture() const;
    // "Сохранить все шаги…": asks for a folder (chooseFolder), writes the
    // operation's pictures (PNG and SVG) and index.html into it as the
    // command line's export does. An earlier export there is replaced only
    // when the user agrees (confirm, the question naming its page and
    // pictures); a file in the way that no earlier export wrote is reported
    // and nothing is asked or written; other files stay, unasked.
    void SaveSteps() const;
    // "Сохранить как веб-страницу…": the same into a folder, and the player
    // page besides (DIR/player.html, PlayerPage.h); the strip names the page.
    void SaveWebPage() const;

    // "Только рисунок": whether copy and save crop the picture to the drawing.
    bool DrawingOnly() const { return m_drawingOnly; }
    // Remembers the choice and checks the window menu's item to match.
    void SetDrawingOnly(bool on);
    void ToggleDrawingOnly() { SetDrawingOnly(!m_drawingOnly); }
    // Checks the window menu's item as the remembered choice says (once the
    // menu holds the item).
    void ShowDrawingOnly() const;

    // Writes the picture shown to `path`, SVG when it ends in ".svg" (any
    // case), else PNG at `scale` (1: the interior's own pixels); with
    // "Только рисунок" the drawing's part of either. Atomic: a
    // failed write leaves no file, nor a partial one. Empty on success, else
    // the reason.
    QString WritePicture(const QString& path, double scale) const;

    // The choosers, the failure report and the question; replaceable (tests).
    // By default a file dialog (PNG, PNG at 2x, SVG; "heap.png" in the
    // pictures folder), a folder dialog, a message box naming the file and
    // the reason, and a yes/no message box.
    std::function<PictureChoice()> choosePicture;
    std::function<QString()> chooseFolder;
    std::function<void(const QString& message)> report;
    std::function<bool(const QString& question)> confirm; // yes: true
    // What a command did ("Рисунок скопирован."), for the window's strip.
    std::function<void(const QString& line)> done;

private:
    QSize Interior() const;
    // Where the picture stands on an image made at `scale`.
    PicturePlacement PlacementAt(double scale) const;
    // The image copied or saved at `scale`: the frame, or with "Только
    // рисунок" the drawing; device pixel ratio 1.
    QImage PictureImage(double scale) const;
    // The part of the picture an SVG shows: null for the whole frame.
    QRect SvgArea() const;
    PictureChoice AskForPicture() const;
    QString AskForFolder() const;
    // SaveSteps with the export's `formats`, the folder dialog captioned by
    // the menu item `command`; the written export's folder, else empty.
    QString SaveExport(const QStringList& formats, unsigned command) const;
    // The messages speak of the folder and the window, never of options.
    void Report(const QString& folder, const ExportOutcome& outcome) const;
    static QString Question(const QString& folder, const ExportOutcome& own);

    QWidget* m_owner;
    Sources m_sources;
    bool m_drawingOnly = false;
    mutable unsigned m_asking = 0; // the menu item whose folder dialog is asked for
};
