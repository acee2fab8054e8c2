#pragma once
// What every start of the app does to the toolkit once its QApplication
// exists: the app's fonts, the guard against stray wheel turns, and Qt's
// own texts in Chinese.

class QApplication;

namespace boxvane::screens {

void prepareToolkit(QApplication& app);

}  // namespace boxvane::screens
