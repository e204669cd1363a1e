/*
 * Collects the keys for a run of insertions and two options about how to run it. The constructor
 * builds the controls and lets the radio buttons decide whether the edit box or the count is
 * enabled. OK leads to accept, which turns the chosen source into m_keys and closes the dialog
 * only if that succeeds, so the keys are to be read after acceptance.
 */
#include "InsertSeries.h"

#include "framework/DialogUnits.h"
#include "heap/Keys.h"
#include "heap/Operation.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

InsertSeriesDialog::InsertSeriesDialog(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(tr("Вставлять по одному"));
    setFont(DialogFont());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Ключи вставок:"), this));

    auto* typedRow = new QHBoxLayout;
    m_typed = new QRadioButton(tr("&свои:"), this);
    m_edit = new QLineEdit(this);
    m_edit->setPlaceholderText(tr("например, 5 3 8"));
    typedRow->addWidget(m_typed);
    typedRow->addWidget(m_edit, 1);
    layout->addLayout(typedRow);

    // The three radio buttons share the dialog as parent, which makes them exclusive in Qt even
    // though they sit in different layouts.
    m_counting = new QRadioButton(tr("&1, 2, 3 …"), this);
    m_random = new QRadioButton(tr("сл&учайные"), this);
    layout->addWidget(m_counting);
    layout->addWidget(m_random);
    auto* countRow = new QHBoxLayout;
    auto* countLabel = new QLabel(tr("С&колько:"), this);
    m_count = new QSpinBox(this);
    m_count->setRange(1, kMaxNodes);
    m_count->setValue(kMaxNodes);
    countLabel->setBuddy(m_count);
    countRow->addWidget(countLabel);
    countRow->addWidget(m_count);
    countRow->addStretch(1);
    layout->addLayout(countRow);
    m_counting->setChecked(true);

    m_empty = new QCheckBox(tr("Начать с &пустой кучи (иначе — с кучи на экране)"), this);
    m_empty->setChecked(true);
    m_animate = new QCheckBox(tr("Показывать каждую вставку («&Авто»)"), this);
    m_animate->setChecked(true);
    layout->addWidget(m_empty);
    layout->addWidget(m_animate);

    // The edit box and the count belong to their choices.
    const auto follow = [this] {
        m_edit->setEnabled(m_typed->isChecked());
        m_count->setEnabled(!m_typed->isChecked());
    };
    connect(m_typed, &QRadioButton::toggled, this, follow);
    // m_typed has not been toggled yet, so without this call the edit box would start enabled
    // beside the checked counting choice.
    follow();
    connect(m_edit, &QLineEdit::textEdited, this, [this] { m_typed->setChecked(true); });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    // accept is virtual, so this connection runs the override below and its key check, not the
    // plain closing.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool InsertSeriesDialog::FromEmpty() const
{
    return m_empty->isChecked();
}

bool InsertSeriesDialog::Animate() const
{
    return m_animate->isChecked();
}

void InsertSeriesDialog::accept()
{
    // A refused attempt leaves the list empty instead of holding keys from an earlier OK.
    m_keys.clear();
    if (m_typed->isChecked()) {
        const KeysParse parse = ParseKeys(m_edit->text(), 1, kMaxNodes);
        if (!parse.IsKeys()) {
            QMessageBox::warning(this, windowTitle(), parse.message);
            m_edit->setFocus();
            m_edit->setSelection(parse.start, parse.length);
            return;
        }
        m_keys.assign(parse.keys.begin(), parse.keys.end());
    } else {
        // A count of 3 gives 1, 2, 3 for the counting choice and three nullopt entries for the
        // random one.
        for (int i = 1; i <= m_count->value(); ++i)
            m_keys.push_back(m_random->isChecked() ? std::nullopt : std::optional<int>(i));
    }
    QDialog::accept();
}
