#pragma once

// The working copy: the answers of the last wizard run, kept in the settings file between runs
// and between program runs, so that a new assessment can start from them.
//
// Sections and keys, in the order written: GENERALI (Ambulatorio, Mansione, Note); FDR
// (FDR_Check_0..8, FDR_D_Sel_0..8, FDR_C_Sel_0..8); F3 (F3_Check_0..9, F3_Sel_0..9); F4
// (F4_Check_0..6, F4_Sel_0..6); F5 (F5_Check_0..4, F5_Sel_0..4); F1 (F1_Sel); F2 (F2_Sel);
// F6 (F6_Sel). The computed values (F_Value, MaxRisk, RiskRange) are neither written nor read.

#include "AssessmentData.h"

#include <QString>

namespace orvane {

// Writes the working copy, every key rewritten in place or added, every other line of the file
// kept, the file read and replaced once. False when it could not be written: the file then
// holds what it held before, wholly.
bool ScriviCopiaLavoro(const QString& settingsPath, const AssessmentData& dati);

// Reads the working copy into `dati`: a missing key gives an empty text or 0, a value that is
// not a number 0; the texts are cut to 127, 127 and 255 characters. The computed values stay as
// they were.
void LeggiCopiaLavoro(const QString& settingsPath, AssessmentData& dati);

// The texts of GENERALI as they are written to, and read back from, a profile value (which ends
// at its line's end and loses surrounding blanks and one pair of enclosing quotes):
// - a backslash is written as "\\", a line feed as "\n", a carriage return as "\r";
// - when the result begins or ends with a blank or a quote, it is enclosed in double quotes,
//   which the profile reader drops again.
// Reading undoes the escapes; a backslash followed by anything else is kept as it is, so a
// value written by the older program, which wrote texts unchanged, reads back as written
// (unless it held "\n", "\r" or "\\" literally).
QString CodificaTestoProfilo(const QString& testo);
QString DecodificaTestoProfilo(const QString& valore);

} // namespace orvane
