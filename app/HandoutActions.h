#pragma once

#include "heap/StepPictures.h"

#include <QCoreApplication>
#include <QSize>
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

// The window menu's handout on paper: "Печать…" prints the handout of the
// running (or last) operation, else of the selected operation started on the
// heap shown, through the system's print dialog; "Сохранить как PDF…" writes
// the same handout as a PDF file the user names. The operation is the one
// HandoutPictures chooses, and the handout is the one HandoutPdf.h
// describes. Nothing here changes the window.
class HandoutActions
{
    Q_DECLARE_TR_FUNCTIONS(HandoutActions)

public:
    // The operation's pictures, on a copy, and the frame's interior.
    HandoutActions(QWidget* owner, std::function<OperationPictures()> steps,
                   std::function<QSize()> interior);

    // "Печать…": the printer set to the handout's page, then askPrinter; the
    // handout printed when it says yes.
    void Print() const;
    // "Сохранить как PDF…": asks for a file (choosePdf), writes it whole or
    // not at all (QSaveFile).
    void SavePdf() const;

    // Paints the handout of the operation onto `printer` as set up.
    bool PrintOn(QPrinter& printer, const OperationPictures& pictures) const;

    // The choosers, the failure report and the strip; replaceable (tests).
    // By default the system's print dialog (yes: true), a file dialog
    // ("handout.pdf" in the documents folder) and a message box.
    std::function<bool(QPrinter& printer)> askPrinter;
    std::function<QString()> choosePdf;
    std::function<void(const QString& message)> report;
    std::function<void(const QString& line)> done;

private:
    bool AskForPrinter(QPrinter& printer) const;
    QString AskForPdf() const;

    QWidget* m_owner;
    std::function<OperationPictures()> m_steps;
    std::function<QSize()> m_interior;
};
