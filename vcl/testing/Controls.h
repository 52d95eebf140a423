#pragma once

// A window's controls by their designer names, for the tests of both windows: a name that finds
// no control of the type asked for stops the test there, with the name, rather than leaving a
// null pointer to crash on later.

#include <QString>
#include <QWidget>
#include <QtGlobal>

template <class TControl = QWidget>
TControl* FindControl(const QWidget& Form, const QString& Name) {
  auto* Found = Form.findChild<TControl*>(Name);
  if (!Found)
    qFatal("%s has no control %s of type %s", qPrintable(Form.objectName()), qPrintable(Name),
           TControl::staticMetaObject.className());
  return Found;
}
