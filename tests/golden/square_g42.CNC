; The square every manual shows, cut outside under G42: the approach ends where
; the entry move's offset meets the first edge's offset
G71
G01 X0 Y0 Z5
G01 X0 Y0 Z-1
G42
G01 X10 Y10 Z-1
G01 X90 Y10 Z-1
G01 X90 Y60 Z-1
G01 X10 Y60 Z-1
G01 X10 Y10 Z-1
G40
G01 X0 Y0 Z-1
M02
