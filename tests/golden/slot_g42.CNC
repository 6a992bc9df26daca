; A slot: out along X and straight back, the tool on the right; the turn at
; the far end is a full reversal
G71
G01 X-10 Y0 Z5
G01 X-10 Y0 Z-1
G42
G01 X-10 Y0 Z-1
G01 X0 Y0 Z-1
G01 X50 Y0 Z-1
G01 X0 Y0 Z-1
G01 X0 Y0 Z5
G40
M30
