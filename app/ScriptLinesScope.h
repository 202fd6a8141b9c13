#pragma once
#include "app/AppState.h"
#include "app/TextLines.h"

// ScriptLines is the one scratch list for composing a file: made new for
// the file and gone afterwards, also when the save fails.
class ScriptLinesScope {
public:
    ScriptLinesScope() { ScriptLines = new TextLines; }
    ~ScriptLinesScope()
    {
        delete ScriptLines;
        ScriptLines = nullptr;
    }
    ScriptLinesScope(const ScriptLinesScope &) = delete;
    ScriptLinesScope &operator=(const ScriptLinesScope &) = delete;
};
