; Blocks at the edges of the block kinds inside a compensated contour: a
; blank line, letters before G and a lower-case g, an M40, G codes without
; a row on either side of 40, mode switches, and arcs both ways in a row
G71
G01 X-20 Y0 Z5
G01 X-20 Y0 Z-1
G41
G01 X-20 Y0 Z-1
G01 X0 Y0 Z-1

G01 X100 Y0 Z-1
F1
G01 X100 Y30 Z-1
g01 X80 Y30
G03 X100 Y70 I0 J20 Z-1
G02 X100 Y90 I0 J10 Z-1
G39
G01 X60 Y90 Z-1
F100
G01 X60 Y40 Z-1
M40
G01 X30 Y40 Z-1
G92
G01 X30 Y70 Z-1
G91
G01 X-30 Y0 Z0
G90
G01 X0 Y0 Z-1
G01 X20 Y0 Z5
G40
M30
