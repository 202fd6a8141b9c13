#pragma once
class QCoreApplication;

// Gives the toolkit's own windows (file dialogs, standard buttons) the
// program's language. Without the translation file they stay in English;
// that is no error.
void installToolkitTranslation(QCoreApplication &app);
