#include "cuprilo/Main.h"

#include "cuprilo/core/Thickness.h"
#include "ui_Main.h"
#include "vcl/Bitmap.h"
#include "vcl/Dialogs.h"
#include "vcl/Guard.h"
#include "vcl/Icon.h"
#include "vcl/PopupMenu.h"
#include "vcl/Printing.h"
#include "vcl/Sound.h"

#include <QDate>
#include <QLocale>
#include <QTimer>
#include <array>

// Outside any namespace, as the resource initialiser must be.
static void InitCupriloResources() {
  // Resources linked in from a static library are not registered by themselves, so this has to run
  // before setupUi and the window icon use them.
  Q_INIT_RESOURCE(Cuprilo);
}

namespace {

std::string Utf8(const QLineEdit* Edit) {
  return Edit->text().toStdString();
}

// A string_view need not end in a zero byte, so its length is passed along.
QString FromUtf8(std::string_view Text) {
  return QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size()));
}

} // namespace

// The popup menu and the timer are children of the form, which deletes them; FUi is held by a
// unique_ptr.
TForm1::TForm1(QWidget* Parent)
    : TForm(Parent), FUi(std::make_unique<Ui::TForm1>()), PopupMenu1(new TPopupMenu(this)),
      Timer1(new QTimer(this)), FPrinters(&SystemPrinters()) {
  InitCupriloResources();
  FUi->setupUi(this);
  Loaded();
  setWindowIcon(IconFromPictures(QStringLiteral(":/cuprilo/Cuprilo"), {32}));

  // The popup item's F1 works anywhere in the window, and is the window's only F1.
  PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
  PopupMenu1->addAction(FUi->Jaknato2);
  addAction(FUi->Jaknato2);
  // Both help actions lead to the same handler, so the menu item and the popup item show the same
  // text.
  connect(FUi->Jaknato1, &QAction::triggered, this, Handler(this, &TForm1::Jaknato1Click));
  connect(FUi->Jaknato2, &QAction::triggered, this, Handler(this, &TForm1::Jaknato1Click));

  connect(FUi->BitBtn1, &QAbstractButton::clicked, this, Handler(this, &TForm1::BitBtn1Click));
  connect(FUi->BitBtn2, &QAbstractButton::clicked, this, Handler(this, &TForm1::BitBtn2Click));
  connect(FUi->BitBtn3, &QAbstractButton::clicked, this, Handler(this, &TForm1::BitBtn3Click));
  connect(FUi->BitBtn4, &QAbstractButton::clicked, this, Handler(this, &TForm1::BitBtn4Click));
  connect(FUi->BitBtn1, &TBitBtn::MouseDown, this, Handler(this, &TForm1::BitBtn1MouseDown));
  connect(FUi->BitBtn1, &TBitBtn::MouseUp, this, Handler(this, &TForm1::BitBtn1MouseUp));
  connect(FUi->BitBtn2, &TBitBtn::MouseDown, this, Handler(this, &TForm1::BitBtn2MouseDown));
  connect(FUi->BitBtn2, &TBitBtn::MouseUp, this, Handler(this, &TForm1::BitBtn2MouseUp));
  connect(FUi->BitBtn3, &TBitBtn::MouseDown, this, Handler(this, &TForm1::BitBtn3MouseDown));
  connect(FUi->BitBtn3, &TBitBtn::MouseUp, this, Handler(this, &TForm1::BitBtn3MouseUp));
  connect(FUi->BitBtn4, &TBitBtn::MouseDown, this, Handler(this, &TForm1::BitBtn4MouseDown));
  connect(FUi->BitBtn4, &TBitBtn::MouseUp, this, Handler(this, &TForm1::BitBtn4MouseUp));

  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, Handler(this, &TForm1::Timer1Timer));
  Timer1->start();

  FUi->Edit5->setFocus();
  RunGuarded([this] { FormCreate(); });
}

// Runs while the members are still alive, so FormDestroy can release the pictures before FUi goes.
TForm1::~TForm1() {
  RunGuarded([this] { FormDestroy(); });
}

// Works in two passes: all eight bitmaps are created empty before any file is read. If "print.bmp"
// ends the loading, the two door pictures are loaded and the later fields still point to empty
// bitmaps, so the mouse handlers never meet a null pointer. The names are relative, so the files
// are looked up in the working folder.
void TForm1::FormCreate() {
  struct TPicture {
    std::unique_ptr<TBitmap> TForm1::*Field;
    const char* FileName;
  };
  // The order of loading: the first file that fails ends it.
  static constexpr std::array<TPicture, 8> Pictures{{
      {&TForm1::FDoorShut, "doorshut.bmp"},
      {&TForm1::FDoorOpen, "dooropen.bmp"},
      {&TForm1::FPrint, "print.bmp"},
      {&TForm1::FPrinter, "printer.bmp"},
      {&TForm1::FBulbOn, "bulbon.bmp"},
      {&TForm1::FCalc, "calc.bmp"},
      {&TForm1::FClear, "clear.bmp"},
      {&TForm1::FKos, "Kos.bmp"},
  }};
  for (const TPicture& Picture : Pictures)
    this->*Picture.Field = std::make_unique<TBitmap>();
  for (const TPicture& Picture : Pictures)
    (this->*Picture.Field)->LoadFromFile(QString::fromLatin1(Picture.FileName));
}

// Leaves all eight pointers null, so no mouse handler may run after it.
void TForm1::FormDestroy() {
  for (auto* Field : {&FDoorShut, &FDoorOpen, &FPrint, &FPrinter, &FBulbOn, &FCalc, &FClear, &FKos})
    Field->reset();
}

void TForm1::BitBtn1Click() {
  const TThicknessTexts Texts{Utf8(FUi->Edit5), Utf8(FUi->Edit6), Utf8(FUi->Edit1),
                              Utf8(FUi->Edit2), Utf8(FUi->Edit3)};
  const TThicknessResult Result = EvaluateThickness(
      Texts,
      [](const TFieldWarning& Warning) {
        MessageDlg(FromUtf8(Warning.Message), TMsgDlgType::mtWarning);
      },
      [this](const std::string& Text) { FUi->Edit6->setText(FromUtf8(Text)); });
  (Result.Verdict == TVerdict::Pass ? FUi->RadioButton1 : FUi->RadioButton2)->SetChecked(true);
  FUi->Edit4->setText(FromUtf8(Result.ResultText));
}

void TForm1::BitBtn2Click() {
  PrintFormClientArea(*ClientArea(), *FPrinters);
}

void TForm1::BitBtn3Click() {
  close();
  Beep();
}

// Clears the result in Edit4 along with the inputs, and unchecks both radio buttons so that no
// verdict from an earlier calculation remains.
void TForm1::BitBtn4Click() {
  for (QLineEdit* Edit : {FUi->Edit1, FUi->Edit2, FUi->Edit3, FUi->Edit4, FUi->Edit5, FUi->Edit6})
    Edit->clear();
  FUi->RadioButton1->SetChecked(false);
  FUi->RadioButton2->SetChecked(false);
}

// The date is read afresh on every tick, so a window left open past midnight shows the new day
// about a second later.
void TForm1::Timer1Timer() {
  FUi->DateLabel->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
  // The label is as wide as "00.00.00"; some locales write the short date longer.
  FUi->DateLabel->adjustSize();
}

void TForm1::Jaknato1Click() {
  MessageDlg(QStringLiteral("Na zdroji nastavit proudové omezení 1A,\n"
                            "zkontrolovat jestli spojem\n"
                            "opravdu protéká takový proud\n"
                            "a nakonec změřit úbytek napětí."),
             TMsgDlgType::mtInformation);
}

// The mouse button is ignored, so a right press swaps the picture too, although it does not click.
// Each MouseDown handler has a MouseUp partner that puts the resting picture back; here FBulbOn
// shows while pressed and FCalc afterwards.
void TForm1::BitBtn1MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
  FUi->BitBtn1->SetGlyph(FBulbOn->Glyph());
}
void TForm1::BitBtn1MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
  FUi->BitBtn1->SetGlyph(FCalc->Glyph());
}
void TForm1::BitBtn2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
  FUi->BitBtn2->SetGlyph(FPrinter->Glyph());
}
void TForm1::BitBtn2MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
  FUi->BitBtn2->SetGlyph(FPrint->Glyph());
}
// The shut door shows only while the button is held; releasing it brings back the open one.
void TForm1::BitBtn3MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
  FUi->BitBtn3->SetGlyph(FDoorShut->Glyph());
}
void TForm1::BitBtn3MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
  FUi->BitBtn3->SetGlyph(FDoorOpen->Glyph());
}
void TForm1::BitBtn4MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
  FUi->BitBtn4->SetGlyph(FKos->Glyph());
}
void TForm1::BitBtn4MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
  FUi->BitBtn4->SetGlyph(FClear->Glyph());
}
