; Units and coordinate modes: inch, incremental moves, a G91 followed
; directly by G90, then metric
G70
G91
G01 X1 Y0 Z-1
G01 X1 Y1
G91
G90
G01 X0 Y0 Z5
G71
G01 X1 Y1 Z5
M02
