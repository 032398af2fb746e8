# cmake -DINPUT=file -DOUTPUT=file.cpp -DSYMBOL=name -P EmbedText.cmake
# Writes a C++ source defining `extern const char* const SYMBOL` holding the text of INPUT.
file(READ ${INPUT} text)
string(FIND "${text}" ")EMBEDDED_TEXT\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${INPUT} contains the raw-string delimiter")
endif()
file(WRITE ${OUTPUT} "// Generated from ${INPUT}.\nextern const char* const ${SYMBOL};\nconst char* const ${SYMBOL} = R\"EMBEDDED_TEXT(${text})EMBEDDED_TEXT\";\n")
