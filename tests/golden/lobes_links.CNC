; Two round lobes on a bar, counter-clockwise; the correction side comes from
; the window's list (G4?)
G71
G01 X-10 Y0 Z2
G01 X-10 Y0 Z-2
G4?
G01 X-10 Y0 Z-2
G01 X0 Y0 Z-2
G01 X80 Y0 Z-2
G01 X80 Y20 Z-2
G03 X40 Y20 I-20 J0 Z-2
G03 X0 Y20 I-20 J0 Z-2
G01 X0 Y0 Z-2
G01 X20 Y0 Z-2
G01 X20 Y0 Z2
G40
M30
