/*
 * Places children at fixed positions on a 320 by 200 form, so that a printed page can be compared
 * with a grab dot by dot. Tests find fields and radio buttons by type and creation order, so that
 * order must stay.
 */
#include "vcl/tests/ProbeForm.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

TProbeForm::TProbeForm(QWidget* Parent) : QWidget(Parent) {
  setFixedSize(320, 200);
  setAutoFillBackground(true);
  QPalette Colours = palette();
  Colours.setColor(QPalette::Window, QColor(200, 216, 232));
  setPalette(Colours);

  const auto Field = [this](const QString& Caption, const QString& Text, int Top) {
    auto* Label = new QLabel(Caption, this);
    Label->setGeometry(12, Top, 110, 24);
    auto* Edit = new QLineEdit(Text, this);
    Edit->setGeometry(130, Top, 170, 24);
  };
  Field(QStringLiteral("Deska:"), QStringLiteral("4127v3"), 12);
  Field(QStringLiteral("Délka [mm]:"), QStringLiteral("100"), 44);
  Field(QStringLiteral("Tloušťka [µm]:"), QStringLiteral("42.05"), 76);

  auto* Pass = new QRadioButton(QStringLiteral("Vyhovuje"), this);
  Pass->setGeometry(12, 120, 140, 24);
  Pass->setChecked(true);
  auto* Fail = new QRadioButton(QStringLiteral("Nevyhovuje"), this);
  Fail->setGeometry(160, 120, 140, 24);

  // A child leaves its own background unpainted unless auto-fill is on, so without it the red
  // would not show.
  auto* Marker = new QLabel(this);
  Marker->setGeometry(12, 156, 288, 32);
  Marker->setAutoFillBackground(true);
  QPalette Red = Marker->palette();
  Red.setColor(QPalette::Window, QColor(190, 40, 40));
  Marker->setPalette(Red);
}
