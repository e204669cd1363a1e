/*
 * Builds a non-modal column of check boxes, stored in the order of the given kinds, so that the
 * index each toggle announces is also the one Box takes.
 */
#include "PracticeSettings.h"

#include "OwnedWindowPlace.h"

#include "framework/DialogUnits.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

PracticeSettings::PracticeSettings(QWidget* owner, const std::vector<Kind>& kinds)
    : QDialog(owner)
{
    setWindowTitle(tr("Вопросы самопроверки"));
    setModal(false);
    setFont(DialogFont());

    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(tr("Спрашивать:"), this);
    layout->addWidget(label);
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        auto* box = new QCheckBox(kinds[i].name, this);
        box->setChecked(kinds[i].on);
        // Connected after setChecked, so the initial states are not announced; i is captured by
        // value because the loop variable is gone when a box is toggled.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { emit switched(int(i), on); });
        layout->addWidget(box);
        m_boxes.push_back(box);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(tr("Закрыть"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    layout->addWidget(buttons);
    if (!m_boxes.empty())
        m_boxes.front()->setFocus();
}
