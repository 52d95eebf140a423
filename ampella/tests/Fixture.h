#pragma once

// A fresh Ampella window, shown and active, with its controls by their designer names.

#include "ampella/Main.h"
#include "vcl/BitBtn.h"
#include "vcl/Label.h"
#include "vcl/testing/WindowFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

class TAmpella : public TWindowFixture<TForm1> {
public:
  QCheckBox* CheckBox(int Number) const {
    return Control<QCheckBox>(QStringLiteral("CheckBox%1").arg(Number));
  }
  QLineEdit* Display() const { return Control<QLineEdit>(QStringLiteral("Edit1")); }
  TLabel* Heading() const { return Control<TLabel>(QStringLiteral("Label1")); }
  TBitBtn* Ok() const { return Control<TBitBtn>(QStringLiteral("BitBtn1")); }
  TBitBtn* End() const { return Control<TBitBtn>(QStringLiteral("BitBtn2")); }
  TBitBtn* Clear() const { return Control<TBitBtn>(QStringLiteral("BitBtn3")); }

  // Ticks or unticks a box as the user does, with the mouse.
  void Click(QWidget* Control) const { QTest::mouseClick(Control, Qt::LeftButton); }
};

// The base of each test class: every test function gets its own fresh window.
class TAmpellaTest : public QObject {
  Q_OBJECT

protected:
  std::unique_ptr<TAmpella> FWindow;

private slots:
  void init() {
    FWindow = std::make_unique<TAmpella>();
    QVERIFY(FWindow->Show());
  }
  void cleanup() { FWindow.reset(); }
};
