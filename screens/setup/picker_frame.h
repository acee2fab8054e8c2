#pragma once
// The frame both pickers of the setup panel share: a bold heading row, a
// scrolling list of check rows and a "完成" button that closes the dialog.

#include <QString>

class QDialog;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace boxvane::screens {

struct PickerFrame {
  QHBoxLayout* titleRow;   // the heading, with room for buttons after it
  QWidget* list;           // the scrolled widget holding the rows
  QVBoxLayout* listLayout;
};

// Lays the frame out on `dialog`; the done button is "pickerDone".
PickerFrame buildPickerFrame(QDialog& dialog, const QString& title, int minListHeight);

}  // namespace boxvane::screens
