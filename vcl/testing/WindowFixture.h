#pragma once

// A fresh window of a program for one test, the same for both windows: shown when the test is
// ready for it, its controls by their designer names.

#include "vcl/testing/Controls.h"

#include <QTest>

template <class TWindow> class TWindowFixture {
public:
  // Shows the window; whether it became the active one.
  bool Show() {
    Form.show();
    return QTest::qWaitForWindowActive(&Form);
  }

  template <class TControl = QWidget> TControl* Control(const QString& Name) const {
    return FindControl<TControl>(Form, Name);
  }

  TWindow Form;
};
