// An include written as an import.
#import "GSource/Document/GProbePage.h"
