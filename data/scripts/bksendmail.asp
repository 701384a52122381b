<%
' Brackora Pro send-mail script: mails the player the confirmation of his entry through
' CDO. The pick script includes it after the entry is stored, inside its own function, so
' it sees the pool's values (qs, whose player fields are the posted ones) and the entry
' line. Nothing here can undo the entry: a missing or unusable address, or a mail that
' fails, only means no mail. Headers come from the pool's values and the checked address.
Dim strCC, strBCC, bSMTPRemote, intSendUsing, strSMTPServer, intSMTPPort
strCC = <VALUE>
strBCC = <VALUE>
bSMTPRemote = <VALUE>
intSendUsing = <VALUE>
strSMTPServer = <VALUE>
intSMTPPort = <VALUE>

Dim bkAddr(3), bkK, bkC, bkText, bkUsable
' 0 the player, 1 the manager, 2 CC, 3 BCC: each one plain address or "".
Select Case qs("ROUTEUSING")
  Case "1" bkAddr(0) = qs("PLAYERINFO1")
  Case "2" bkAddr(0) = qs("PLAYERINFO2")
  Case "3" bkAddr(0) = qs("PLAYERINFO3")
  Case Else bkAddr(0) = qs("PLAYERID")
End Select
bkAddr(1) = qs("MANAGEREMAIL")
bkAddr(2) = strCC
bkAddr(3) = strBCC
For bkK = 0 To 3
  bkText = Trim(bkAddr(bkK))
  bkUsable = (InStr(bkText, "@") > 1)
  For bkC = 1 To Len(bkText)
    If InStr(vbCr & vbLf & Chr(0) & vbTab & " ,;<>""", Mid(bkText, bkC, 1)) > 0 Then bkUsable = False
  Next
  If bkUsable Then bkAddr(bkK) = bkText Else bkAddr(bkK) = ""
Next

If bkAddr(0) <> "" Then
  Dim bkMail, bkBody, bkGame, bkPick, bkName
  bkBody = "Your entry for " & qs("TOURNEYNAME") & " has been received." & vbCrLf & vbCrLf
  bkBody = bkBody & qs("PLAYERIDLAB") & ": " & qs("PLAYERID") & vbCrLf & vbCrLf
  For bkGame = 65 - CInt(qs("POOLSIZE")) To 63
    bkPick = teampicked(bkGame - 1)
    bkName = "No Pick"
    If IsNumeric(bkPick) And Len(bkPick) <= 2 Then
      If CInt(bkPick) >= 0 And CInt(bkPick) < 64 Then bkName = qs("TEAM" & (CInt(bkPick) + 1))
    End If
    bkBody = bkBody & "Game " & bkGame & ": " & bkName & vbCrLf
  Next
  If qs("INCLUDETIES") = "Y" Then bkBody = bkBody & vbCrLf & "Tie Breaker: " & qs("TIEBREAKER") & vbCrLf
  On Error Resume Next
  Set bkMail = Server.CreateObject("CDO.Message")
  If bSMTPRemote Then
    bkMail.Configuration.Fields.Item("http://schemas.microsoft.com/cdo/configuration/sendusing") = intSendUsing
    bkMail.Configuration.Fields.Item("http://schemas.microsoft.com/cdo/configuration/smtpserver") = strSMTPServer
    bkMail.Configuration.Fields.Item("http://schemas.microsoft.com/cdo/configuration/smtpserverport") = intSMTPPort
    bkMail.Configuration.Fields.Update
  End If
  bkMail.To = bkAddr(0)
  If bkAddr(1) <> "" Then bkMail.From = bkAddr(1)
  If bkAddr(2) <> "" Then bkMail.Cc = bkAddr(2)
  If bkAddr(3) <> "" Then bkMail.Bcc = bkAddr(3)
  bkMail.Subject = "Your entry for " & Replace(Replace(qs("TOURNEYNAME"), vbCr, " "), vbLf, " ")
  bkMail.TextBody = bkBody
  bkMail.Send
  Set bkMail = Nothing
  On Error GoTo 0
End If
%>
