# One byte less than programStart + 5999: message 56 (through DOS string
# output, so without its dollar sign) and the process ends with status 2:
# the start could not go on.
@status 2
@only 8
@option --memory 18167
>>> input
PRINT 2
<<< output
NOT ENOUGH MEMORY
