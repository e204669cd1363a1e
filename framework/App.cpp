#include "App.h"

#include "DialogTemplate.h"
#include "DialogUnits.h"

#include <QApplication>
#include <QFileInfo>
#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <algorithm>

namespace {

CWinApp* g_app = nullptr;

// QDialog centres itself in showEvent unless the widget was moved; its guess at
// the owner and the frame is not reliable on every platform, so the box is
// placed once its size is final.
class FrameworkMessageBox : public QMessageBox {
public:
    FrameworkMessageBox(const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, owner), m_owner(owner)
    {
        setFont(DialogFont());
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (m_owner)
            AfxCenterWindow(this, m_owner);
    }

private:
    QPointer<QWidget> m_owner;
};

} // namespace

CWinApp::CWinApp()
{
    if (!g_app)
        g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this)
        g_app = nullptr;
}

int CWinApp::Run(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setStyle(QStringLiteral("Fusion"));
    if (InitInstance())
        return QApplication::exec();
    return 0;
}

QString CWinApp::AppTitle() const
{
    return AfxAppTitle();
}

QIcon CWinApp::LoadIcon(int id) const
{
    const QString path = IconResourcePath(id);
    return path.isEmpty() ? QIcon() : QIcon(path);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

QString AfxAppTitle()
{
    if (!QCoreApplication::instance())
        return {};
    const QFileInfo executable(QCoreApplication::applicationFilePath());
    const QString title = executable.completeBaseName();
    return title.isEmpty() ? executable.baseName() : title;
}

QWidget* AfxDefaultOwner()
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return g_app ? g_app->MainWindow() : nullptr;
}

void AfxCenterWindow(QWidget* window, QWidget* owner)
{
    // Frames are centred on frames. The window's own decorations are not known
    // before it is first shown; it gets the owner's.
    owner = owner->window();
    const QRect over = owner->frameGeometry();
    const QRect client = owner->geometry();
    const QMargins margins(client.left() - over.left(), client.top() - over.top(),
                           over.right() - client.right(), over.bottom() - client.bottom());
    const QSize size = window->size().grownBy(margins);
    int x = over.x() + (over.width() - size.width()) / 2;
    int y = over.y() + (over.height() - size.height()) / 2;

    if (const QScreen* screen = owner->screen()) {
        const QRect area = screen->availableGeometry();
        x = std::max(std::min(x, area.right() + 1 - size.width()), area.left());
        y = std::max(std::min(y, area.bottom() + 1 - size.height()), area.top());
    }
    window->move(x, y); // a window's position is that of its frame
}

int AfxMessageBox(const QString& text, QWidget* owner)
{
    if (!owner)
        owner = AfxDefaultOwner();
    FrameworkMessageBox box(AfxAppTitle(), text, owner);
    // Not Qt's translated "OK": the platform's box is the same in every language.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
    // The window manager hands the activation back to the owner; where there
    // is none (offscreen), the framework does.
    if (owner && owner->isVisible())
        owner->window()->activateWindow();
    return 1;
}

void AfxFeatureMessageBox(const QString& text, QWidget* owner, const QString& caption)
{
    if (!owner)
        owner = AfxDefaultOwner();
    FrameworkMessageBox box(!caption.isEmpty() ? caption : owner ? owner->window()->windowTitle() : AfxAppTitle(),
                            text, owner);
    box.exec();
    if (owner && owner->isVisible())
        owner->window()->activateWindow();
}
