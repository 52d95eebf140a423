#pragma once

// Ampella's one window: ticks for a trace width, a copper thickness and a temperature rise, OK
// shows the permitted load current, "Zruš" clears, "Konec" ends the program.

#include "ampella/core/CurrentTable.h"
#include "vcl/Form.h"

#include <array>
#include <memory>

class QCheckBox;

namespace Ui {
class TForm1;
}

class TForm1 : public TForm {
  Q_OBJECT

public:
  explicit TForm1(QWidget* Parent = nullptr);
  ~TForm1() override;

private:
  std::unique_ptr<Ui::TForm1> FUi;
  // CheckBox1 to CheckBox29, in number order.
  std::array<QCheckBox*, CheckBoxCount> FCheckBoxes{};

  void BitBtn1Click();
  void BitBtn3Click();
};
