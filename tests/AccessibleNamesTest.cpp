// What a screen reader is told of each field of the two windows: a name saying what the field
// holds, taken from the label before it, and that label as the field's own; and as its
// description the unit the label after it shows, where the name does not give one. Built once
// for each window, which runs the rows of its own fields.

// The window under test, ampella/Main.h or cuprilo/Main.h.
#include WINDOW_HEADER
#include "vcl/testing/Controls.h"

#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

struct TField {
  const char* Program;
  const char* Field;
  const char* Label;
  const char* Name;
  bool ReadOnly;
  const char* UnitLabel; // empty where the field has no unit or its name gives it
  const char* Unit;
};

constexpr TField Fields[] = {
    {"Ampella", "Edit1", "Label1", "Zátěž v Ampérach", true, "", ""},
    {"Cuprilo", "Edit5", "Label3", "DPS", false, "", ""},
    {"Cuprilo", "Edit6", "Label12", "tl. Cu", false, "Label13", "µm"},
    {"Cuprilo", "Edit1", "Label4", "Délka", false, "Label8", "mm"},
    {"Cuprilo", "Edit2", "Label5", "Šířka", false, "Label9", "mm"},
    {"Cuprilo", "Edit3", "Label6", "Napětí", false, "Label10", "mV"},
    {"Cuprilo", "Edit4", "Label7", "Výsledek", true, "Label11", "µm"},
};

QAccessibleInterface* Accessible(QObject* Object) {
  QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Object);
  if (!Interface)
    qFatal("no accessible interface for %s", qPrintable(Object->objectName()));
  return Interface;
}

} // namespace

class TAccessibleNamesTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> FForm;

private slots:
  void initTestCase() {
    // Cuprilo reads its button pictures from the working directory as it starts.
    QVERIFY(QDir::setCurrent(QStringLiteral(PICTURES)));
  }
  void init() {
    FForm = std::make_unique<TForm1>();
    FForm->show();
    QVERIFY(QTest::qWaitForWindowExposed(FForm.get()));
  }
  void cleanup() { FForm.reset(); }

  void FieldIsNamedByTheLabelBeforeItAndDescribedByItsUnit_data() {
    QTest::addColumn<QString>("Field");
    QTest::addColumn<QString>("Label");
    QTest::addColumn<QString>("Name");
    QTest::addColumn<bool>("ReadOnly");
    QTest::addColumn<QString>("UnitLabel");
    QTest::addColumn<QString>("Unit");
    for (const TField& Row : Fields)
      if (qstrcmp(Row.Program, PROGRAM) == 0)
        QTest::newRow(Row.Field) << QString::fromLatin1(Row.Field) << QString::fromLatin1(Row.Label)
                                 << QString::fromUtf8(Row.Name) << Row.ReadOnly
                                 << QString::fromLatin1(Row.UnitLabel)
                                 << QString::fromUtf8(Row.Unit);
  }
  void FieldIsNamedByTheLabelBeforeItAndDescribedByItsUnit() {
    QFETCH(QString, Field);
    QFETCH(QString, Label);
    QFETCH(QString, Name);
    QFETCH(bool, ReadOnly);
    QFETCH(QString, UnitLabel);
    QFETCH(QString, Unit);
    auto* Edit = FindControl<QLineEdit>(*FForm, Field);
    auto* Caption = FindControl<QLabel>(*FForm, Label);
    QAccessibleInterface* Interface = Accessible(Edit);
    QCOMPARE(Interface->role(), QAccessible::EditableText);
    QCOMPARE(Interface->text(QAccessible::Name), Name);
    QCOMPARE(bool(Interface->state().readOnly), ReadOnly);
    const auto Labels = Interface->relations(QAccessible::Label);
    QCOMPARE(Labels.size(), 1);
    QCOMPARE(Labels[0].first->object(), Caption);
    // Tying the label to its field leaves it as it looks: no mnemonic, no shortcut.
    QCOMPARE(Caption->text(), Name);
    QCOMPARE(Interface->text(QAccessible::Description), Unit);
    if (!UnitLabel.isEmpty())
      QCOMPARE(FindControl<QLabel>(*FForm, UnitLabel)->text(), Unit);
  }

  void EveryFieldHasAName() {
    const QList<QLineEdit*> Edits = FForm->findChildren<QLineEdit*>();
    QVERIFY(!Edits.isEmpty());
    for (QLineEdit* Edit : Edits) {
      const bool Listed =
          std::any_of(std::begin(Fields), std::end(Fields), [Edit](const TField& Row) {
            return qstrcmp(Row.Program, PROGRAM) == 0 &&
                   Edit->objectName() == QLatin1String(Row.Field);
          });
      QVERIFY2(Listed, qPrintable(Edit->objectName()));
    }
  }
};

QTEST_MAIN(TAccessibleNamesTest)
#include "AccessibleNamesTest.moc"
