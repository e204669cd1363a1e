// The application's start-up as bench_startup times it: the application
// object and the main window exactly as the program creates them, ended as soon
// as the first heap picture is in the frame. The window is only watched from
// outside: the first paint of the picture's view, which must show a node.

#include "StartupProbe.h"

#include "app/HeapView.h"
#include "app/VorantDlg.h"
#include "framework/App.h"
#include "framework/ElidedLabel.h"
#include "heap/Colors.h"
#include "heap/PictureGeometry.h"
#include "res/Resources.h"

namespace {

// True when the middle row of the first root's box, inside the frame, holds
// the grey of an unmarked node: the picture has been drawn.
HeapView* ViewOf(CVorantDlg& dlg)
{
    QWidget* frame = dlg.GetDlgItem(Res::IDC_FRAME);
    return frame ? frame->findChild<HeapView*>() : nullptr;
}

bool PictureShown(CVorantDlg& dlg)
{
    const HeapView* view = ViewOf(dlg);
    const QImage* surface = view ? &view->Image() : nullptr;
    const int y = Picture::MainOriginY + Picture::BoxHeight / 2;
    if (surface == nullptr || y >= surface->height())
        return false;
    const QRgb grey = ToQColor(Colors::OrdinaryFill).rgb();
    for (int x = 0; x < surface->width(); ++x) {
        if ((surface->pixel(x, y) | 0xFF000000u) == grey)
            return true;
    }
    return false;
}

class CStartupApp : public CWinApp {
public:
    bool InitInstance() override
    {
        CVorantDlg dlg;
        SetMainWindow(&dlg);
        StartupProbe::FirstPaint probe([&]() -> QWidget* { return ViewOf(dlg); },
                                       [&] { return PictureShown(dlg); },
                                       [&] {
                                           return StartupProbe::Geometry(
                                               &dlg, dlg.GetDlgItem(Res::IDC_FRAME), [](const QWidget* w) {
                                                   const auto* label = qobject_cast<const ElidedLabel*>(w);
                                                   if (label == nullptr)
                                                       return QString();
                                                   return label->Text().isNull() ? QStringLiteral("") : label->Text();
                                               });
                                       },
                                       [&] { dlg.EndDialog(1); });
        dlg.DoModal();
        SetMainWindow(nullptr);
        return false;
    }
};

CStartupApp theApp;

} // namespace

int main(int argc, char** argv)
{
    return theApp.Run(argc, argv);
}
