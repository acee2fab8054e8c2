/*
 * Declares the painter tests as private slots, which Qt Test finds by name; a slot ending in _data
 * supplies the rows for its namesake.
 */
#pragma once

#include <QObject>

namespace boxvane::views::uitest {

class LoadPainterTest : public QObject {
  Q_OBJECT

 private slots:
  void paintsBoxFacesInTheirShades();
  void drawsTheDoorLabelAboveTheDoor();
  void showsOnlyTheEmptyTextWithoutBoxes();
  void heightFilterHidesTallerBoxes();
  void greysBoxesOutsideTheVisibleSet();
  void repaintsOnlyWhenInputsChange_data();
  void repaintsOnlyWhenInputsChange();
};

}  // namespace boxvane::views::uitest
