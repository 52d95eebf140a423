/*
 * Joins the window's controls to the current table. The constructor builds the controls and
 * collects the check boxes by number; OK turns their ticks into a TCurrentSelection and shows what
 * LookUpCurrent returns, and the other handler resets the window.
 */
#include "ampella/Main.h"

#include "ui_Main.h"
#include "vcl/Guard.h"
#include "vcl/Icon.h"

TForm1::TForm1(QWidget* Parent) : TForm(Parent), FUi(std::make_unique<Ui::TForm1>()) {
  FUi->setupUi(this);
  Loaded();
  setWindowIcon(IconFromPictures(QStringLiteral(":/ampella/Peace"), {48, 32, 16}));
  // Must follow setupUi, which creates the boxes that findChild looks for. CheckBox1 goes to slot
  // 0, CheckBox29 to slot 28.
  for (int Number = 1; Number <= CheckBoxCount; ++Number)
    FCheckBoxes[Number - 1] = findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(Number));
  connect(FUi->BitBtn1, &QAbstractButton::clicked, this, Handler(this, &TForm1::BitBtn1Click));
  connect(FUi->BitBtn3, &QAbstractButton::clicked, this, Handler(this, &TForm1::BitBtn3Click));
  FUi->CheckBox1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::BitBtn1Click() {
  TCurrentSelection Selection;
  for (int Number = 1; Number <= CheckBoxCount; ++Number)
    Selection.Set(CheckBoxStep(Number), FCheckBoxes[Number - 1]->isChecked());
  // A selection that finds nothing leaves the display as it was.
  if (const auto Text = LookUpCurrent(Selection))
    FUi->Edit1->setText(QString::fromUtf8(Text->data(), static_cast<qsizetype>(Text->size())));
  FUi->Label1->setEnabled(false);
}

void TForm1::BitBtn3Click() {
  for (QCheckBox* Box : FCheckBoxes)
    Box->setChecked(false);
  FUi->Edit1->clear();
  FUi->Label1->setEnabled(true);
}
